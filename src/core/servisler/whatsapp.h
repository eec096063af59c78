#pragma once
// The WhatsApp messages to the parties of a case file: the mode's three stored messages
// (`WhatsAppMesajSablonu`, edited on the settings page), their built-in defaults, the placeholders
// "{kisi}" and "{dosya}", and one click-to-chat link per recipient. The WhatsApp pop-up only shows what
// this builds.
//
//   WhatsAppGonderimi g({{"05321234567", "Ali Veli"}}, "2025/12", "arabuluculuk");
//   g.sablonlari_oku(db());
//   QString hata;
//   if (!g.gonder(g.secenekler().first().metin, platform::url_ac, &hata)) { ... }

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace mirvelta {

class DBManager;

// The purposes of the stored messages, in the order the pop-up offers them.
enum class WhatsAppAmaci { Davet, Hatirlatma, Bilgi };

// A recipient: the phone number as given (it is cleaned when the link is built) and the name.
struct WhatsAppAlici {
    QString telefon;
    QString kisi;
    bool operator==(const WhatsAppAlici&) const = default;
};

// The mode word of the settings keys: "arabuluculuk" for exactly that text, "uzlastirma" for any other.
QString whatsapp_mod_kelimesi(const QString& mod);
// `wp_tmpl_davet_`, `wp_tmpl_hatirlatma_` or `wp_tmpl_bilgi_` followed by the mode word.
QString whatsapp_sablon_anahtari(WhatsAppAmaci amac, const QString& mod);
// The button label of a purpose ("📨 Davet Mesajı", "⏰ Hatırlatma", "📋 Bilgi / Ulaşılamadı").
QString whatsapp_etiketi(WhatsAppAmaci amac);
// The built-in text of one of the six keys (also what the settings page shows as the default); empty text
// for any other key.
QString whatsapp_varsayilan_sablonu(const QString& anahtar);
// The stored text of the key, trimmed; the built-in text when it is missing, empty or only white space,
// and when the store cannot be read.
QString whatsapp_sablonu(DBManager& depo, const QString& anahtar);

// Every "{kisi}" replaced by `kisi`, then every "{dosya}" by `dosya`; no other placeholder exists.
QString whatsapp_mesaji(const QString& sablon, const QString& kisi, const QString& dosya);
// UTF-8 percent-encoding in which only ASCII letters, digits and "_", ".", "-", "~", "/" stay as they are
// (a space becomes %20).
QString whatsapp_yuzde_kodla(const QString& metin);
// The host of the click-to-chat address: the installation value WHATSAPP_SUNUCUSU, by default "wa.me".
QString whatsapp_sunucusu();
// "https://" + host + "/" + the number's digits from telefon_temizle, and "?text=" + the encoded message
// when the message is not empty. No value (and `hata` set) when the number holds no digit.
std::optional<QString> whatsapp_baglantisi(const QString& telefon, const QString& mesaj,
                                           const QString& sunucu, QString* hata = nullptr);

// One sending: the recipients, the case number and the mode's three messages.
class WhatsAppGonderimi {
public:
    static constexpr const char* VARSAYILAN_KISI = "Sayın İlgili";
    static constexpr const char* VARSAYILAN_DOSYA = "—";

    struct Secenek {
        WhatsAppAmaci amac;
        QString etiket;
        QString anahtar;
        QString metin;
    };

    // Each recipient keeps its own name; a name empty after trimming becomes "Sayın İlgili", a case
    // number empty after trimming "—".
    WhatsAppGonderimi(QList<WhatsAppAlici> alicilar, const QString& dosya_no,
                      const QString& mod = QStringLiteral("uzlastirma"));

    // One number with its name; bare numbers all with the same name.
    static QList<WhatsAppAlici> tek_alici(const QString& telefon, const QString& kisi);
    static QList<WhatsAppAlici> ayni_isimle(const QStringList& numaralar, const QString& kisi);

    const QList<WhatsAppAlici>& alicilar() const { return alicilar_; }
    const QString& dosya_no() const { return dosya_no_; }
    const QString& mod_kelimesi() const { return mod_kelimesi_; }

    // Reads the mode's three texts from the store now (the built-in ones where none is usable).
    void sablonlari_oku(DBManager& depo);
    // The three messages in order; the built-in texts until sablonlari_oku.
    const QList<Secenek>& secenekler() const { return secenekler_; }

    // The message of one recipient.
    QString mesaj(const QString& sablon, const WhatsAppAlici& alici) const;
    // Builds and opens each recipient's link in order through `ac`. Stops at the first link that cannot
    // be built or opened (the ones opened before stay opened) and returns false with `hata` set.
    using Acici = std::function<bool(const QString& url)>;
    bool gonder(const QString& sablon, const Acici& ac, QString* hata = nullptr,
                const QString& sunucu = whatsapp_sunucusu()) const;

private:
    QList<WhatsAppAlici> alicilar_;
    QString dosya_no_;
    QString mod_kelimesi_;
    QList<Secenek> secenekler_;
};

} // namespace mirvelta
