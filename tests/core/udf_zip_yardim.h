#pragma once
// Builds zip archives member by member for the UDF tests, with libzip, so a test can make exactly the
// archive it needs (extra members, stored members, no "content.xml", a cut file).

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zip.h>

#include <utility>
#include <vector>

namespace mirvelta::test {

using ZipUyesi = std::pair<QByteArray, QByteArray>; // name, bytes

inline bool zip_yaz(const QString& yol, const std::vector<ZipUyesi>& uyeler, bool sikistir = true) {
    int kod = 0;
    zip_t* za = zip_open(QFile::encodeName(yol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    if (!za) {
        return false;
    }
    for (const auto& [ad, veri] : uyeler) {
        // libzip reads the buffer at zip_close; the vector outlives that.
        zip_source_t* kaynak =
            zip_source_buffer(za, veri.constData(), static_cast<zip_uint64_t>(veri.size()), 0);
        const zip_int64_t sira = zip_file_add(za, ad.constData(), kaynak, ZIP_FL_ENC_UTF_8);
        if (sira < 0) {
            zip_source_free(kaynak);
            zip_discard(za);
            return false;
        }
        zip_set_file_compression(za, static_cast<zip_uint64_t>(sira),
                                 sikistir ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    return zip_close(za) == 0;
}

inline bool udf_zip_yaz(const QString& yol, const QByteArray& content_xml) {
    return zip_yaz(yol, {{QByteArrayLiteral("content.xml"), content_xml}});
}

} // namespace mirvelta::test
