# Copies the page (PAGE) into the site (SITE) and writes, with Boot.mjs (BOOT)
# run by NODE over the core's Node build (CORE), what the page shows before
# its core has started: boot.json and one lang/<name>.json per language file
# of LANG (the language list comes from their keys nome and codice of section
# Lingua). The service worker's @KESTROVIA_SITE_FILES@ becomes the list
# of every file of the site, and its @KESTROVIA_SITE_BUILD@ a hash of them all,
# so that a rebuilt site replaces the cached one.
file(MAKE_DIRECTORY ${SITE}/lang)
if(EXISTS ${PAGE})
  file(COPY ${PAGE}/ DESTINATION ${SITE})
endif()
# Language files of an older build go: the page reads their .json forms.
file(GLOB stale ${SITE}/lang/*.lng ${SITE}/lang/index.json)
if(stale)
  file(REMOVE ${stale})
endif()
execute_process(COMMAND ${NODE} ${BOOT} ${CORE} ${LANG} ${SITE} RESULT_VARIABLE boot_result)
if(NOT boot_result EQUAL 0)
  message(FATAL_ERROR "Boot.mjs failed: ${boot_result}")
endif()

if(EXISTS ${SITE}/sw.js)
  file(GLOB_RECURSE site_files RELATIVE ${SITE} ${SITE}/*)
  # The page itself is cached as ./ (what a visit asks for), not a second
  # time as index.html.
  list(REMOVE_ITEM site_files sw.js index.html)
  list(SORT site_files)
  set(hashes "")
  set(listed "")
  foreach(f ${site_files})
    file(SHA256 ${SITE}/${f} h)
    string(APPEND hashes "${f} ${h}\n")
    string(REPLACE "'" "\\'" quoted "${f}")
    string(APPEND listed "  '${quoted}',\n")
  endforeach()
  file(SHA256 ${PAGE}/sw.js h)
  string(APPEND hashes "sw.js ${h}\n")
  string(SHA256 build "${hashes}")
  string(SUBSTRING "${build}" 0 16 build)
  file(READ ${SITE}/sw.js worker)
  string(REPLACE "@KESTROVIA_SITE_BUILD@" "${build}" worker "${worker}")
  string(REPLACE "  // @KESTROVIA_SITE_FILES@\n" "${listed}" worker "${worker}")
  file(WRITE ${SITE}/sw.js "${worker}")
endif()
