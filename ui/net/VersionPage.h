#pragma once
// The version page of the version check: a text (as a rule a web page) that
// holds, anywhere in it, kestrovia_ver="VERSION" and kestrovia_url="ADDRESS".
// Only the first occurrence of each key counts.

#include <QString>
#include <QStringView>

// The two keys of the version page, each with its opening double quote.
inline constexpr char16_t VersionKey[] = u"kestrovia_ver=\"";
inline constexpr char16_t AddressKey[] = u"kestrovia_url=\"";

// The value after the first occurrence of key in page, up to the next double
// quote or the end. With p the 1-based position of the key (0 when it does not
// occur), the first p + 14 characters are dropped before the quote is sought.
QString ExtractValue(const QString& page, QStringView key);

// What a check found: the published version and, when it differs from the
// local one (as text, exactly; an older one counts as new too), the download
// address. A page without the version key (an error page, say), or with a new
// version but no address key, holds no version information: nothing of it is
// announced.
struct TVersionPage {
    bool holdsVersion = true;
    QString published;
    bool isNew = false;
    QString address; // empty unless isNew
};

TVersionPage ReadVersionPage(const QString& page, const QString& localVersion);
