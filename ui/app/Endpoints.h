#pragma once
// Every web and mail address the program names. They are settings: change
// them here and nowhere else. The version page, the hit counter, its hint and
// the download page are the built-in values of kestrovia.ini's [Update]
// section (UpdateSettings.h).

namespace endpoints {

// The page the version check reads; it holds kestrovia_ver="..." and
// kestrovia_url="...". The version window's "Version check page" link opens it.
inline constexpr char VersionPageUrl[] = "https://kestrovia.example/version.html";

// Counts the version checks; fetched after the version page, answer ignored.
inline constexpr char HitCounterUrl[] = "https://kestrovia.example/stats/hit";

// Hint of the "Version check page" link: where the version page is published.
inline constexpr char VersionPageHint[] = "Version page on kestrovia.example";

// Where releases are downloaded (shown in the main window's title).
inline constexpr char DownloadPageUrl[] = "https://kestrovia.example/download.html";

// The author's home page, shown and opened by the about box.
inline constexpr char HomePageUrl[] = "https://kestrovia.example/";

// The author's mail address.
inline constexpr char AuthorMail[] = "tessa@kestrovia.example";

// The translators' mail addresses, one per language file that has one.
inline constexpr char TranslatorMailSpanish[] = "es@kestrovia.example";
inline constexpr char TranslatorMailCroatian[] = "hr@kestrovia.example";
inline constexpr char TranslatorMailEnglish[] = "en@kestrovia.example";
inline constexpr char TranslatorMailFrench[] = "fr@kestrovia.example";
inline constexpr char TranslatorMailDutch[] = "nl@kestrovia.example";
inline constexpr char TranslatorMailPolish[] = "pl@kestrovia.example";

} // namespace endpoints
