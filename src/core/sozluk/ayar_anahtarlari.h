#pragma once
// The keys of the settings table (`ayarlar`) with the default their readers use. A key is written only
// here; readers name the constant:
//
//   depo.ayar_getir(ayar::TEMA.anahtar(), ayar::TEMA.varsayilan());

#include <QList>
#include <QString>

namespace mirvelta {

struct AyarAnahtari {
    const char* ad;
    const char* varsayilan_metin;
    // Stored enciphered ("enc:" and a token under the machine's key).
    bool sifreli = false;

    QString anahtar() const { return QString::fromLatin1(ad); }
    QString varsayilan() const { return QString::fromUtf8(varsayilan_metin); }
};

namespace ayar {
// "light" or "dark"; every value but "light" gives the dark appearance.
inline constexpr AyarAnahtari TEMA{"tema", "dark"};
inline constexpr AyarAnahtari MAIL_USER{"mail_user", ""};
// The mail password as a SecurityManager token.
inline constexpr AyarAnahtari MAIL_PASS{"mail_pass", ""};
inline constexpr AyarAnahtari GOOGLE_API_KEY{"google_api_key", "", true};
// Warning limit in days of the status page.
inline constexpr AyarAnahtari UYARI_GUNU{"uyari_gunu", "5"};
inline constexpr AyarAnahtari VURGU_RENGI{"vurgu_rengi", ""};
inline constexpr AyarAnahtari SON_RAPOR_YERI{"son_rapor_yeri", ""};
// Signer of the meeting invitations.
inline constexpr AyarAnahtari UZLASTIRMACI_ADI{"uzlastirmaci_adi", "Uzlaştırmacı"};
// The meeting notification templates of the settings page ("{{" and "}}" stand for one brace). The
// conciliation wizard fills its own and stores this default when the key is missing or empty.
inline constexpr AyarAnahtari TOPLANTI_WHATSAPP_SABLONU_ARABULUCULUK{
    "toplanti_whatsapp_sablonu_arabuluculuk",
    "Sayın {isim},\n\n{dosya_no} numaralı arabuluculuk dosyanız için toplantı planlanmıştır.\n\n"
    "📅 Tarih: {tarih}\n🕐 Saat: {saat}\n\nLütfen belirtilen tarih ve saatte hazır bulununuz.\n\n"
    "Saygılarımızla,\n{arabulucu}"};
inline constexpr AyarAnahtari TOPLANTI_WHATSAPP_SABLONU_UZLASTIRMA{
    "toplanti_whatsapp_sablonu_uzlastirma",
    "Sayın {isim},\n\n{dosya_no} numaralı uzlaştırma dosyanız için toplantı planlanmıştır.\n\n"
    "📅 Tarih: {tarih}\n🕐 Saat: {saat}\n\nLütfen belirtilen tarih ve saatte hazır bulununuz.\n\n"
    "Saygılarımızla,\n{uzlastirmaci}"};
// The mediation meeting wizard's own invitation, which reads no setting (four placeholders, no signer).
inline constexpr const char* TOPLANTI_WHATSAPP_METNI_ARABULUCULUK =
    "Sayın {isim},\n\n{dosya_no} numaralı dosyanız için toplantı planlanmıştır.\n\n"
    "📅 Tarih: {tarih}\n🕐 Saat: {saat}\n\nLütfen belirtilen tarih ve saatte hazır bulununuz.\n\n"
    "Saygılarımızla.";
// The place of the mediation minutes when the request names none and no practitioner profile is set.
inline constexpr AyarAnahtari VARSAYILAN_TUTANAK_YERI{"varsayilan_tutanak_yeri", "Arabuluculuk Bürosu"};
// "1" once the meetings were taken over from the notes.
inline constexpr AyarAnahtari TOPLANTI_MIGRATION_V2{"toplanti_migration_v2_yapildi", ""};
// The WhatsApp pop-up's messages ("{kisi}", "{dosya}"), with the built-in text used when the stored one is
// missing, empty or only white space.
inline constexpr AyarAnahtari WP_DAVET_ARABULUCULUK{
    "wp_tmpl_davet_arabuluculuk",
    "Sayın {kisi}, Cumhuriyet Başsavcılığı'nın {dosya} sayılı dosyasında ARABULUCU olarak görevlendirilmiş "
    "bulunmaktayım. Dosya sürecini ve detayları görüşmek üzere müsait olduğunuzda tarafıma dönüş yapmanızı "
    "rica ederim. Saygılarımla."};
inline constexpr AyarAnahtari WP_HATIRLATMA_ARABULUCULUK{
    "wp_tmpl_hatirlatma_arabuluculuk",
    "Sayın {kisi}, {dosya} numaralı arabuluculuk dosyamızla ilgili olarak, daha önce mutabık kaldığımız "
    "görüşme randevumuzu hatırlatmak isterim. Görüşmeye katılımınız sürecin sağlıklı işlemesi adına önem "
    "arz etmektedir."};
inline constexpr AyarAnahtari WP_BILGI_ARABULUCULUK{
    "wp_tmpl_bilgi_arabuluculuk",
    "Sayın {kisi}, {dosya} numaralı arabuluculuk dosyanızın yasal süreci devam etmektedir. Konuyla ilgili "
    "tarafınıza detaylı bilgi vermek amacıyla aramaktayım. Müsait olduğunuzda dönüş yapmanızı rica ederim."};
inline constexpr AyarAnahtari WP_DAVET_UZLASTIRMA{
    "wp_tmpl_davet_uzlastirma",
    "Sayın {kisi}, Cumhuriyet Başsavcılığı'nın {dosya} sayılı dosyasında UZLAŞTIRMACI olarak "
    "görevlendirilmiş bulunmaktayım. Dosya sürecini ve detayları görüşmek üzere müsait olduğunuzda tarafıma "
    "dönüş yapmanızı rica ederim. Saygılarımla."};
inline constexpr AyarAnahtari WP_HATIRLATMA_UZLASTIRMA{
    "wp_tmpl_hatirlatma_uzlastirma",
    "Sayın {kisi}, {dosya} numaralı uzlaştırma dosyamızla ilgili olarak, daha önce mutabık kaldığımız "
    "görüşme randevumuzu hatırlatmak isterim. Görüşmeye katılımınız sürecin sağlıklı işlemesi adına önem "
    "arz etmektedir."};
inline constexpr AyarAnahtari WP_BILGI_UZLASTIRMA{
    "wp_tmpl_bilgi_uzlastirma",
    "Sayın {kisi}, {dosya} numaralı uzlaştırma dosyanızın yasal süreci devam etmektedir. Konuyla ilgili "
    "tarafınıza detaylı bilgi vermek amacıyla aramaktayım. Müsait olduğunuzda dönüş yapmanızı rica ederim."};
} // namespace ayar

// The one rule for the value of `tema`: "light" (exactly) is the light appearance, every other value
// (also a missing or unknown one) the dark one.
bool tema_koyu_mu(const QString& tema);

// Every key above, in this order.
const QList<AyarAnahtari>& ayar_tablosu();
// The entry of the table with that key; no value for any other key.
const AyarAnahtari* ayar_bul(const QString& anahtar);

} // namespace mirvelta
