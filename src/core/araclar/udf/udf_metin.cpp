#include "udf_metin.h"

#include "core/araclar/udf/udf_kapsayici.h"

#include <QStringList>

#include <pugixml.hpp>

#include <exception>
#include <optional>
#include <string>

namespace mirvelta {

namespace {

// The character data directly inside an element before its first child element (CDATA included,
// comments and processing instructions skipped); no value when it holds none. The pieces are gathered
// as bytes and decoded once, so an element split into any number of sections costs linear time.
std::optional<QString> kendi_metni(const pugi::xml_node& e) {
    std::string baytlar;
    for (pugi::xml_node c = e.first_child(); c; c = c.next_sibling()) {
        const pugi::xml_node_type tur = c.type();
        if (tur == pugi::node_element) {
            break;
        }
        if (tur == pugi::node_pcdata || tur == pugi::node_cdata) {
            baytlar += c.value();
        }
    }
    if (baytlar.empty()) {
        return std::nullopt;
    }
    return QString::fromUtf8(baytlar.data(), static_cast<qsizetype>(baytlar.size()));
}

pugi::xml_node ilk_alt_eleman(const pugi::xml_node& e) {
    pugi::xml_node c = e.first_child();
    while (c && c.type() != pugi::node_element) {
        c = c.next_sibling();
    }
    return c;
}

pugi::xml_node sonraki_eleman(const pugi::xml_node& e) {
    pugi::xml_node c = e.next_sibling();
    while (c && c.type() != pugi::node_element) {
        c = c.next_sibling();
    }
    return c;
}

// Depth first, root first, without recursion: a deeply nested file cannot exhaust the stack.
void topla(const pugi::xml_node& kok, QStringList& parcalar) {
    pugi::xml_node e = kok;
    while (e) {
        if (const auto m = kendi_metni(e)) {
            parcalar << m->trimmed();
        }
        if (pugi::xml_node alt = ilk_alt_eleman(e)) {
            e = alt;
            continue;
        }
        while (e && e != kok && !sonraki_eleman(e)) {
            e = e.parent();
        }
        if (!e || e == kok) {
            break;
        }
        e = sonraki_eleman(e);
    }
}

} // namespace

QString UDFReader::read_udf(const QString& file_path) {
    const QString onek = QStringLiteral("UDF Okuma Hatası: ");
    try {
        const udf::UdfIcerigi icerik = udf::udf_oku(file_path);
        if (!icerik.basarili) {
            return onek + icerik.hata;
        }
        if (!icerik.belge) {
            return onek + icerik.xml_hatasi;
        }
        QStringList parcalar;
        topla(icerik.belge->document_element(), parcalar);
        // The parser keeps line ends as stored; XML reads "\r\n" and a lone "\r" as "\n".
        QString metin = parcalar.join(QLatin1Char('\n'));
        metin.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return metin;
    } catch (const std::exception& e) {
        return onek + QString::fromUtf8(e.what());
    } catch (...) {
        return onek + QStringLiteral("bilinmeyen hata");
    }
}

} // namespace mirvelta
