/*
 * Keeps the state and rules of the new-case form for both working modes. A fixed definition per
 * mode supplies field keys, party inputs and texts, and the form object holds the typed values,
 * the party list and the loaded documents under those keys. Documents are joined into one text,
 * the auto-fill turns that text into a result, and applying the result overwrites fields and
 * parties. Saving starts from a snapshot of the form, which is checked for missing values and then
 * handed to a free function that writes the store first and the case folder second. A shared
 * counter numbers the background requests, and changing the documents or clearing the page makes
 * the outstanding numbers stale.
 */
#include "yeni_dosya_formu.h"

#include "belge_okuma.h"
#include "core/araclar/arsiv.h"
#include "core/araclar/turkce_metin.h"
#include "core/veritabani/dbmanager.h"

#include <QDebug>
#include <QFileInfo>

#include <exception>

namespace mirvelta::yeni_dosya {

namespace {

// Label prefix while exactly one document is loaded by itself; toplam_goster words the label by
// count instead.
const QString YUKLENDI = QStringLiteral("✅ Yüklendi: ");
const QString BOS_ONIZLEME = QStringLiteral("[Bu belgede görüntülenecek metin bulunamadı.]");

// Leaves taraf_anahtarlari empty; tanim_olustur fills it from taraf_satirlari afterwards. The
// field keys must match the ones kayit_anligi asks for, and the party keys the ones taraf_degeri
// knows.
YeniDosyaTanimi arabuluculuk_tanimi() {
    YeniDosyaTanimi t;
    t.mod = CalismaModu::Arabuluculuk;
    t.baslik = QStringLiteral("Arabuluculuk Dosya Bilgileri");
    t.alanlar = {{QStringLiteral("bassavcilik"), QStringLiteral("Arabuluculuk Bürosu")},
                 {QStringLiteral("sorusturma_no"), QStringLiteral("Büro Dosya No")},
                 {QStringLiteral("uzlastirma_no"), QStringLiteral("Arabuluculuk No")},
                 {QStringLiteral("basvuru_tarihi"), QStringLiteral("Başvuru Tarihi"), true},
                 {QStringLiteral("gorevlendirme_tarihi"), QStringLiteral("Görevlendirme Tarihi"), true},
                 {QStringLiteral("uyusmazlik_turu"), QStringLiteral("Uyuşmazlık Türü")}};
    t.konu_yuksekligi = 48;
    // Has to be set before taraf_satirlari, whose first row copies this label.
    t.sifat_etiketi = QStringLiteral("Sıfat");
    // The first entry is what the constructor preselects for "tur".
    t.sifatlar = {QStringLiteral("Başvurucu"), QStringLiteral("Karşı Taraf"), QStringLiteral("Diğer Taraf"),
                  QStringLiteral("Vekil"), QStringLiteral("Kanuni Temsilci")};
    t.taraf_satirlari = {{{QStringLiteral("tur"), t.sifat_etiketi}},
                         {{QStringLiteral("tckn"), QStringLiteral("TCKN / VKN")},
                          {QStringLiteral("ad_soyad"), QStringLiteral("Ad Soyad / Ünvan"), false, 2},
                          {QStringLiteral("telefon"), QStringLiteral("Telefon")}},
                         {{QStringLiteral("adres"), QStringLiteral("Adres"), false, 4}},
                         {{QStringLiteral("vekil_turu"), QStringLiteral("Vekil Türü")},
                          {QStringLiteral("vekil"), QStringLiteral("Vekil Ad Soyad")},
                          {QStringLiteral("vekil_tel"), QStringLiteral("Vekil Telefonu")},
                          {QStringLiteral("vekil_mail"), QStringLiteral("Vekil Mail")}}};
    // The third value of a column is a party key. vekil_mail has an input above but no column
    // here, so the address is seen by selecting the row.
    t.sutunlar = {{QStringLiteral("Sıfat"), 90, QStringLiteral("tur")},
                  {QStringLiteral("TCKN / VKN"), 110, QStringLiteral("tckn")},
                  {QStringLiteral("Ad Soyad / Ünvan"), 220, QStringLiteral("ad_soyad")},
                  {QStringLiteral("Telefon"), 100, QStringLiteral("telefon")},
                  {QStringLiteral("Adres"), 250, QStringLiteral("adres")},
                  {QStringLiteral("Vekil"), 130, QStringLiteral("vekil")},
                  {QStringLiteral("Vekil Tel"), 100, QStringLiteral("vekil_tel")},
                  {QStringLiteral("Vekil Türü"), 90, QStringLiteral("vekil_turu")}};
    t.ekle_metni = QStringLiteral("KİŞİYİ EKLE");
    t.guncelle_metni = QStringLiteral("GÜNCELLE");
    t.sil_metni = QStringLiteral("SEÇİLİ SİL");
    t.yukle_metni = QStringLiteral("📂 Arabuluculuk Belgesi Yükle (Sürükle & Bırak)");
    t.kaydet_metni = QStringLiteral("✅ ARABULUCULUK DOSYASINI KAYDET");
    t.ayristir_metni = QStringLiteral("🤖 AI İLE AYRIŞTIR");
    t.dialog_filtreleri = {QStringLiteral("Belgeler (*.udf *.pdf)")};
    return t;
}

// Conciliation counterpart of the definition above, with parents and birth date in place of the
// representative's type, phone and mail. As there, taraf_anahtarlari is filled later.
YeniDosyaTanimi uzlastirma_tanimi() {
    YeniDosyaTanimi t;
    t.mod = CalismaModu::Uzlastirma;
    t.baslik = QStringLiteral("Dosya Bilgileri");
    // esas_no is offered here but is not among the required values in eksik_alanlar.
    t.alanlar = {{QStringLiteral("bassavcilik"), QStringLiteral("Cumhuriyet Başsavcılığı")},
                 {QStringLiteral("sorusturma_no"), QStringLiteral("Soruşturma No")},
                 {QStringLiteral("uzlastirma_no"), QStringLiteral("Uzlaştırma No")},
                 {QStringLiteral("esas_no"), QStringLiteral("Mahkeme Esas No")},
                 {QStringLiteral("suc"), QStringLiteral("Suç Türü")},
                 {QStringLiteral("gorevlendirme_tarihi"), QStringLiteral("Görevlendirme Tarihi"), true}};
    t.konu_yuksekligi = 70;
    // Copied into the first party row below, so it comes first here too.
    t.sifat_etiketi = QStringLiteral("Tur");
    t.sifatlar = {QStringLiteral("Müşteki"),
                  QStringLiteral("Şüpheli"),
                  QStringLiteral("Mağdur"),
                  QStringLiteral("SSÇ"),
                  QStringLiteral("Suça Sürüklenen Çocuk"),
                  QStringLiteral("Müşteki Şüpheli"),
                  QStringLiteral("Katılan")};
    t.taraf_satirlari = {{{QStringLiteral("tur"), t.sifat_etiketi}},
                         {{QStringLiteral("tckn"), QStringLiteral("TCKN")},
                          {QStringLiteral("ad_soyad"), QStringLiteral("Ad Soyad")},
                          {QStringLiteral("baba"), QStringLiteral("Baba")},
                          {QStringLiteral("anne"), QStringLiteral("Anne")},
                          {QStringLiteral("dogum"), QStringLiteral("Dogum")}},
                         {{QStringLiteral("adres"), QStringLiteral("Adres:"), false, 3},
                          {QStringLiteral("telefon"), QStringLiteral("Tel:")},
                          {QStringLiteral("vekil"), QStringLiteral("Vekil:")}}};
    t.sutunlar = {{QStringLiteral("Taraf Sıfatı"), 90, QStringLiteral("tur")},
                  {QStringLiteral("TC Kimlik"), 90, QStringLiteral("tckn")},
                  {QStringLiteral("Ad Soyad"), 120, QStringLiteral("ad_soyad")},
                  {QStringLiteral("Telefon"), 90, QStringLiteral("telefon")},
                  {QStringLiteral("Vekil / Veli"), 100, QStringLiteral("vekil")},
                  {QStringLiteral("Adres"), 150, QStringLiteral("adres")},
                  {QStringLiteral("Baba"), 70, QStringLiteral("baba")},
                  {QStringLiteral("Anne"), 70, QStringLiteral("anne")},
                  {QStringLiteral("D.Tarihi"), 70, QStringLiteral("dogum")}};
    t.ekle_metni = QStringLiteral("EKLE");
    t.guncelle_metni = QStringLiteral("GÜNCELLE");
    t.sil_metni = QStringLiteral("SİL");
    t.yukle_metni = QStringLiteral("📂 Dosya Yükle (Sürükle & Bırak)");
    t.kaydet_metni = QStringLiteral("✅ DOSYAYI KAYDET VE OLUŞTUR");
    t.ayristir_metni = QStringLiteral("🤖 AYRIŞTIR");
    t.dialog_filtreleri = {QStringLiteral("Desteklenenler (*.udf *.pdf)"),
                           QStringLiteral("UYAP Dosyası (*.udf)"), QStringLiteral("PDF Dosyası (*.pdf)")};
    return t;
}

// Flattens the input rows into one key list in reading order; the form loops over that list to
// load, clear and collect its inputs. It appends, so a second run on the same definition would
// double the keys.
void anahtarlari_doldur(YeniDosyaTanimi& t) {
    for (const auto& satir : t.taraf_satirlari) {
        for (const Alan& a : satir) {
            t.taraf_anahtarlari << a.anahtar;
        }
    }
}

// Both definitions are built once, on the first call, and live until the program ends. The form
// stores a pointer to one of them, so they must not become temporaries. A mode other than
// Arabuluculuk gets the conciliation definition.
const YeniDosyaTanimi& tanim_olustur(CalismaModu mod) {
    static const YeniDosyaTanimi arb = [] {
        auto t = arabuluculuk_tanimi();
        anahtarlari_doldur(t);
        return t;
    }();
    static const YeniDosyaTanimi uzl = [] {
        auto t = uzlastirma_tanimi();
        anahtarlari_doldur(t);
        return t;
    }();
    return mod == CalismaModu::Arabuluculuk ? arb : uzl;
}

// Accepts ASCII digits alone, so signs, spaces and digits of other scripts fail. Empty text is not
// a number either, which keeps a missing date part from passing.
bool rakamlar_mi(const QString& s) {
    if (s.isEmpty()) {
        return false;
    }
    for (const QChar c : s) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// Pads on the left and does not shorten: "5" becomes "05", "12" and "123" stay.
QString iki_hane(const QString& s) {
    return s.rightJustified(2, QLatin1Char('0'));
}

// Two characters are taken as a year of this century, "24" becoming "2024"; another length passes
// unchanged.
QString yil(const QString& s) {
    return s.size() == 2 ? QStringLiteral("20") + s : s;
}

// Needs at least three parts, since at() does not tolerate a missing index; both callers test for
// exactly three. {"5", "3", "24"} gives "05.03.2024".
QString gun_ay_yil(const QStringList& p) {
    return iki_hane(p.at(0)) + QLatin1Char('.') + iki_hane(p.at(1)) + QLatin1Char('.') + yil(p.at(2));
}

// Cuts by position, day then month then year: "05032024" gives "05.03.2024". The caller guarantees
// eight digits; whether they form a real date is not tested.
QString sekiz_hane(const QString& s) {
    return s.left(2) + QLatin1Char('.') + s.mid(2, 2) + QLatin1Char('.') + s.mid(4);
}

// Same cut for a short year, with the century put in: "050324" gives "05.03.2024".
QString alti_hane(const QString& s) {
    return s.left(2) + QLatin1Char('.') + s.mid(2, 2) + QStringLiteral(".20") + s.mid(4);
}

// The two inputs that girislerden leaves untrimmed in mediation.
bool kutu_mu(const QString& anahtar) {
    return anahtar == QLatin1String("tur") || anahtar == QLatin1String("vekil_turu");
}

QString dosya_adi(const QString& yol) {
    return QFileInfo(yol).fileName();
}

} // namespace

const YeniDosyaTanimi& tanim(CalismaModu mod) {
    return tanim_olustur(mod);
}

// The order matters at the top: the constructor takes the first entry as the initial arb_turu_.
const QStringList& arabuluculuk_turleri() {
    static const QStringList t = {QStringLiteral("İşçi işveren uyuşmazlıkları"),
                                  QStringLiteral("Ticari uyuşmazlıklar"),
                                  QStringLiteral("Tüketici uyuşmazlıkları"),
                                  QStringLiteral("Kira uyuşmazlıkları"),
                                  QStringLiteral("Ortaklığın Giderilmesi Uyuşmazlıkları"),
                                  QStringLiteral("Kat Mülkiyeti Kanunundan Kaynaklanan uyuşmazlıklar"),
                                  QStringLiteral("Komşu Hakkı uyuşmazlıkları"),
                                  QStringLiteral("Tarımsal Üretim Sözleşmelerinden doğan uyuşmazlıklar"),
                                  QStringLiteral("Aile Hukuku ile ilgili uyuşmazlıklar"),
                                  QStringLiteral("Diğer tür uyuşmazlıklar")};
    return t;
}

// The leading empty entry stands for no type. The other three are spelled exactly as
// vekil_turu_bul returns them, so a detected type is found in this list; change both together.
const QStringList& vekil_turleri() {
    static const QStringList t = {QString(), QStringLiteral("Avukat"), QStringLiteral("Temsilci"),
                                  QStringLiteral("Vasi")};
    return t;
}

// Reformats a date field while the form is being filled in. An empty result tells
// tarih_alani_bicimle to leave the field as typed, which is different from returning the text
// unchanged.
std::optional<QString> akilli_tarih_formatla(CalismaModu mod, const QString& girdi) {
    const QString t = girdi.trimmed();
    if (t.isEmpty()) {
        return std::nullopt;
    }
    // Tested before the modes part, so eight digits are formatted in both.
    if (rakamlar_mi(t) && t.size() == 8) {
        return sekiz_hane(t);
    }
    // Mediation stops here: short or separated dates stay as typed until format_tarih sees them at
    // save time.
    if (mod == CalismaModu::Arabuluculuk) {
        return std::nullopt;
    }
    // Six digits get the century; other lengths come back merely trimmed, as their day and month
    // cannot be told apart.
    if (rakamlar_mi(t)) {
        return t.size() == 6 ? alti_hane(t) : t;
    }
    // Slashes and dashes become dots first, so mixed separators work: "5/3-24" turns into "5.3.24"
    // and then "05.03.2024". With other than three parts only the separators change, "03/2024"
    // giving "03.2024". The parts are not tested for digits, unlike in format_tarih.
    if (t.contains(QLatin1Char('/')) || t.contains(QLatin1Char('-'))) {
        QString noktali = t;
        noktali.replace(QLatin1Char('/'), QLatin1Char('.')).replace(QLatin1Char('-'), QLatin1Char('.'));
        const QStringList p = noktali.split(QLatin1Char('.'));
        return p.size() == 3 ? gun_ay_yil(p) : noktali;
    }
    // Text with dots alone ends up here and is not padded: "5.3.2024" stays as it is.
    return t;
}

// Formats a date for the stored record. Unlike akilli_tarih_formatla it gives back a text in every
// case, handles separators in both modes and also knows the comma. What it does not recognise is
// returned trimmed rather than rejected.
QString format_tarih(CalismaModu mod, const QString& girdi) {
    const QString t = girdi.trimmed();
    if (t.isEmpty()) {
        return t;
    }
    if (rakamlar_mi(t) && t.size() == 8) {
        return sekiz_hane(t);
    }
    // Six digits are expanded in conciliation but kept in mediation, matching what the field
    // formatting does.
    if (rakamlar_mi(t) && t.size() == 6) {
        return mod == CalismaModu::Uzlastirma ? alti_hane(t) : t;
    }
    // A default QChar is null and means that no separator was found. The first hit in the order
    // slash, dash, comma is the one used for splitting, so "1/2-3" splits into "1" and "2-3" and
    // stays unchanged.
    QChar ayirac;
    for (const QChar c : {QChar(u'/'), QChar(u'-'), QChar(u',')}) {
        if (t.contains(c)) {
            ayirac = c;
            break;
        }
    }
    if (!ayirac.isNull()) {
        const QStringList p = t.split(ayirac);
        // All three parts must be pure digits. "5-3-24" becomes "05.03.2024", while "5 / 3 / 2024"
        // is kept because its parts contain spaces.
        if (p.size() == 3 && rakamlar_mi(p.at(0)) && rakamlar_mi(p.at(1)) && rakamlar_mi(p.at(2))) {
            return gun_ay_yil(p);
        }
    }
    return t;
}

// Comparison key for names: all white space goes, then the case is levelled by Turkish rules, so
// "Ali Can" and "AliCan" count as the same person. Meant for comparing, not for display.
QString ad_katla(const QString& ad) {
    QString bossuz;
    bossuz.reserve(ad.size());
    for (const QChar c : ad) {
        if (!c.isSpace()) {
            bossuz.append(c);
        }
    }
    return turkish_upper(bossuz);
}

// Looks for key words anywhere in the representative's text and returns an entry of
// vekil_turleri(), or nothing when no word fits.
std::optional<QString> vekil_turu_bul(const QString& vekil) {
    // The ordinary lower form: a capital "İ" becomes "i" with a combining dot above, so it matches no
    // plain "i" ("YETKİLİ" is not "yetkili").
    QString k = vekil.trimmed();
    // Replaced by hand before lowering, so the outcome does not depend on how toLower treats this
    // letter. "VASİ" still matches "vasi", because the combining dot follows the last letter,
    // while the inner dot in "YETKİLİ" breaks the match.
    k.replace(QChar(0x0130), QStringLiteral("i\u0307"));
    k = k.toLower();
    if (k.isEmpty()) {
        return std::nullopt;
    }
    // The order decides when several words occur: a text with both "avukat" and "vasi" yields
    // Avukat.
    if (k.contains(QStringLiteral("avukat"))) {
        return QStringLiteral("Avukat");
    }
    if (k.contains(QStringLiteral("kanuni temsilci")) || k.contains(QStringLiteral("yetkili"))) {
        return QStringLiteral("Temsilci");
    }
    if (k.contains(QStringLiteral("vasi"))) {
        return QStringLiteral("Vasi");
    }
    return std::nullopt;
}

// Maps a party key to its member. It must list the same keys as taraf_degeri_ata, or a value would
// be lost on the way from row to inputs and back. An unknown key gives empty text.
QString taraf_degeri(const TarafGirdisi& t, const QString& a) {
    if (a == QLatin1String("tur"))
        return t.tur;
    if (a == QLatin1String("tckn"))
        return t.tckn;
    if (a == QLatin1String("ad_soyad"))
        return t.ad_soyad;
    if (a == QLatin1String("telefon"))
        return t.telefon;
    if (a == QLatin1String("adres"))
        return t.adres;
    if (a == QLatin1String("vekil_turu"))
        return t.vekil_turu;
    if (a == QLatin1String("vekil"))
        return t.vekil;
    if (a == QLatin1String("vekil_tel"))
        return t.vekil_tel;
    if (a == QLatin1String("vekil_mail"))
        return t.vekil_mail;
    if (a == QLatin1String("baba"))
        return t.baba;
    if (a == QLatin1String("anne"))
        return t.anne;
    if (a == QLatin1String("dogum"))
        return t.dogum;
    return {};
}

// Inverse of taraf_degeri; an unknown key changes nothing.
void taraf_degeri_ata(TarafGirdisi& t, const QString& a, const QString& d) {
    if (a == QLatin1String("tur"))
        t.tur = d;
    else if (a == QLatin1String("tckn"))
        t.tckn = d;
    else if (a == QLatin1String("ad_soyad"))
        t.ad_soyad = d;
    else if (a == QLatin1String("telefon"))
        t.telefon = d;
    else if (a == QLatin1String("adres"))
        t.adres = d;
    else if (a == QLatin1String("vekil_turu"))
        t.vekil_turu = d;
    else if (a == QLatin1String("vekil"))
        t.vekil = d;
    else if (a == QLatin1String("vekil_tel"))
        t.vekil_tel = d;
    else if (a == QLatin1String("vekil_mail"))
        t.vekil_mail = d;
    else if (a == QLatin1String("baba"))
        t.baba = d;
    else if (a == QLatin1String("anne"))
        t.anne = d;
    else if (a == QLatin1String("dogum"))
        t.dogum = d;
}

// --- The form --------------------------------------------------------------------------------------

YeniDosyaFormu::YeniDosyaFormu(CalismaModu mod) : tanim_(&tanim_olustur(mod)) {
    // Seeds one empty entry per key. The setters accept existing keys alone, so this step fixes
    // which fields and inputs the form has.
    for (const Alan& a : tanim_->alanlar) {
        alanlar_.insert(a.anahtar, QString());
    }
    for (const QString& k : tanim_->taraf_anahtarlari) {
        girisler_.insert(k, QString());
    }
    // value(0) yields empty text on an empty list instead of failing.
    girisler_[QStringLiteral("tur")] = tanim_->sifatlar.value(0);
    if (mod == CalismaModu::Arabuluculuk) {
        arb_turu_ = arabuluculuk_turleri().value(0);
    }
    yukle_ = {false, tanim_->yukle_metni};
}

// A key the mode does not have is dropped silently. The auto-fill relies on this when it hands
// over its results.
void YeniDosyaFormu::alan_ayarla(const QString& anahtar, const QString& deger) {
    if (alanlar_.contains(anahtar)) {
        alanlar_[anahtar] = deger;
    }
}

// Returns true just when the stored text really changed, so an already formatted date reports
// nothing.
bool YeniDosyaFormu::tarih_alani_bicimle(const QString& anahtar) {
    if (!alanlar_.contains(anahtar)) {
        return false;
    }
    const auto yeni = akilli_tarih_formatla(mod(), alanlar_.value(anahtar));
    if (!yeni || *yeni == alanlar_.value(anahtar)) {
        return false;
    }
    alanlar_[anahtar] = *yeni;
    return true;
}

void YeniDosyaFormu::giris_ayarla(const QString& anahtar, const QString& deger) {
    if (girisler_.contains(anahtar)) {
        girisler_[anahtar] = deger;
    }
}

// The selection is an index into the old list and would point at an unrelated row in the new one.
// The typed inputs stay.
void YeniDosyaFormu::taraflar_ayarla(const QList<TarafGirdisi>& liste) {
    taraflar_ = liste;
    secili_.reset();
}

// Loads a row into the inputs for editing. No row, or one outside the list, leaves the previous
// selection and inputs untouched.
void YeniDosyaFormu::sec(std::optional<int> satir) {
    if (!satir) {
        return;
    }
    if (*satir < 0 || *satir >= taraflar_.size()) {
        return;
    }
    secili_ = satir;
    const TarafGirdisi& t = taraflar_.at(*satir);
    for (const QString& k : tanim_->taraf_anahtarlari) {
        girisler_[k] = taraf_degeri(t, k);
    }
}

// Builds a party from the inputs. Members without a key in the current mode stay empty, for
// example baba in mediation.
TarafGirdisi YeniDosyaFormu::girislerden(bool kirp) const {
    TarafGirdisi t;
    const bool arb = mod() == CalismaModu::Arabuluculuk;
    for (const QString& k : tanim_->taraf_anahtarlari) {
        QString d = girisler_.value(k);
        // Mediation keeps its two boxes as they stand; conciliation trims all nine inputs.
        if (kirp && !(arb && kutu_mu(k))) {
            d = d.trimmed();
        }
        taraf_degeri_ata(t, k, d);
    }
    return t;
}

// Appends the typed person. An empty return means either that the person was added or, in
// mediation, that a missing name was passed over silently; a message means the list is unchanged.
std::optional<DoldurmaMesaji> YeniDosyaFormu::kisi_ekle() {
    const TarafGirdisi yeni = girislerden(true);
    if (mod() == CalismaModu::Arabuluculuk) {
        if (yeni.ad_soyad.isEmpty()) {
            return std::nullopt;
        }
    } else {
        if (yeni.ad_soyad.isEmpty()) {
            return DoldurmaMesaji{MesajTuru::Uyari, QStringLiteral("Uyarı"),
                                  QStringLiteral("Ad Soyad giriniz.")};
        }
        // Computed once before the loop, since it is compared with every row.
        const QString katli = ad_katla(yeni.ad_soyad);
        for (const TarafGirdisi& t : taraflar_) {
            // Two empty identity numbers do not make a duplicate; otherwise two people entered
            // without one would block each other.
            const bool ayni_tckn = !yeni.tckn.isEmpty() && yeni.tckn == t.tckn;
            // Names need at least three characters after folding to count: "A B" folds to "AB" and
            // is not compared, "Ali" is.
            const bool ayni_ad = katli.size() > 2 && katli == ad_katla(t.ad_soyad);
            if (ayni_tckn || ayni_ad) {
                return DoldurmaMesaji{MesajTuru::Uyari, QStringLiteral("Engellendi"),
                                      QStringLiteral("Bu kişi zaten listede mevcut.")};
            }
        }
    }
    taraflar_.append(yeni);
    // Also drops the selection, so a following update or delete does nothing until a row is chosen
    // again.
    girisleri_temizle();
    return std::nullopt;
}

// Overwrites the selected row with the inputs. The name and duplicate checks of kisi_ekle are not
// run here.
void YeniDosyaFormu::kisi_guncelle() {
    // sec stores no negative index, so the upper bound is the one left to test.
    if (!secili_ || *secili_ >= taraflar_.size()) {
        return;
    }
    // Mediation trims as when adding; conciliation takes the inputs as typed.
    taraflar_[*secili_] = girislerden(mod() == CalismaModu::Arabuluculuk);
    girisleri_temizle();
}

void YeniDosyaFormu::kisi_sil() {
    if (!secili_ || *secili_ >= taraflar_.size()) {
        return;
    }
    taraflar_.removeAt(*secili_);
    // After the removal the index would belong to the next row, so the selection has to go with
    // the inputs.
    girisleri_temizle();
}

// Empties "tur" as well, so the first choice set by the constructor does not come back after an
// add.
void YeniDosyaFormu::girisleri_temizle() {
    for (const QString& k : tanim_->taraf_anahtarlari) {
        girisler_[k] = QString();
    }
    secili_.reset();
}

// Sets the type box from the typed representative, replacing a different earlier choice.
// Unrecognised text leaves the box alone. True means that the box changed.
bool YeniDosyaFormu::vekil_turu_otomatik_sec() {
    if (mod() != CalismaModu::Arabuluculuk) {
        return false;
    }
    const auto tur = vekil_turu_bul(girisler_.value(QStringLiteral("vekil")));
    if (!tur || girisler_.value(QStringLiteral("vekil_turu")) == *tur) {
        return false;
    }
    girisler_[QStringLiteral("vekil_turu")] = *tur;
    return true;
}

// --- Documents -------------------------------------------------------------------------------------

std::optional<DoldurmaMesaji> YeniDosyaFormu::read_file(const QString& yol, bool temizle) {
    // Reads the file first and then adds it; okunani_ekle itself opens nothing, so texts read
    // elsewhere can enter there directly.
    return okunani_ekle({yol, belge_metni_oku(yol)}, temizle);
}

// Takes in one document that has already been read. With temizle set it replaces the loaded set,
// otherwise it joins it.
std::optional<DoldurmaMesaji> YeniDosyaFormu::okunani_ekle(const yeni_dosya::OkunanBelge& belge, bool temizle) {
    // The joined text is about to change, so answers to requests made on the old text must no
    // longer count as current.
    yz_unut();
    if (temizle) {
        belgeler_.clear();
        icerikler_.clear();
        onizlenen_.reset();
        onizleme_acik_ = false;
    }
    const QString& yol = belge.yol;
    const BelgeMetni& okunan = belge.metin;
    // A path is listed once. Loading it again keeps its position while the insert below refreshes
    // its text.
    if (!belgeler_.contains(yol)) {
        belgeler_.append(yol);
    }
    icerikler_.insert(yol, okunan.metin);
    if (belgeler_.size() > 1) {
        toplam_goster();
    } else {
        yukle_ = {true, YUKLENDI + dosya_adi(yol)};
    }
    // The document is already listed at this point, even when reading failed; the message informs
    // and does not undo the loading. An error takes precedence over a warning.
    if (okunan.hata) {
        return DoldurmaMesaji{MesajTuru::Hata, QStringLiteral("Hata"), *okunan.hata};
    }
    if (okunan.uyari) {
        return DoldurmaMesaji{MesajTuru::Uyari, QStringLiteral("Uyarı"), *okunan.uyari};
    }
    return std::nullopt;
}

void YeniDosyaFormu::toplam_goster() {
    yukle_ = {true, QStringLiteral("✅ Toplam %1 Belge Yüklendi").arg(belgeler_.size())};
}

QList<DoldurmaMesaji> YeniDosyaFormu::dialog_secimi(const QStringList& yollar) {
    return okunanlari_ekle(yeni_dosya::belgeleri_oku(yollar));
}

// Adds the documents to those already loaded and collects their messages. An empty list, as from a
// cancelled dialog, leaves label and preview alone.
QList<DoldurmaMesaji> YeniDosyaFormu::okunanlari_ekle(const QList<yeni_dosya::OkunanBelge>& belgeler) {
    QList<DoldurmaMesaji> mesajlar;
    if (belgeler.isEmpty()) {
        return mesajlar;
    }
    for (const yeni_dosya::OkunanBelge& b : belgeler) {
        if (auto m = okunani_ekle(b, false)) {
            mesajlar << *m;
        }
    }
    // Replaces the file name label that a single document would have got, so here even one
    // document shows a total.
    toplam_goster();
    // Previews the first of all loaded documents, which may be one from an earlier selection.
    evrak_onizle(belgeler_.value(0));
    return mesajlar;
}

QList<DoldurmaMesaji> YeniDosyaFormu::birakilanlar(const QStringList& yollar) {
    return okunanlari_birak(yeni_dosya::belgeleri_oku(yollar));
}

// A drop replaces the loaded set. With three files the first call clears and adds, the other two
// just add. An empty drop changes nothing.
QList<DoldurmaMesaji> YeniDosyaFormu::okunanlari_birak(const QList<yeni_dosya::OkunanBelge>& belgeler) {
    QList<DoldurmaMesaji> mesajlar;
    bool ilk = true;
    for (const yeni_dosya::OkunanBelge& b : belgeler) {
        if (auto m = okunani_ekle(b, ilk)) {
            mesajlar << *m;
        }
        ilk = false;
    }
    if (!belgeler_.isEmpty() && !belgeler.isEmpty()) {
        evrak_onizle(belgeler_.first());
    }
    return mesajlar;
}

// Keeps the loaded flag, so documents already present still count while the next ones are being
// read.
void YeniDosyaFormu::okuma_suruyor() {
    yukle_ = {yukle_.yuklu, QStringLiteral("⏳ Belge okunuyor..."), YukleRengi::Turuncu};
}

// Removes one document with its text; an unknown path has no effect.
void YeniDosyaFormu::evrak_kaldir(const QString& yol) {
    if (!belgeler_.removeOne(yol)) {
        return;
    }
    yz_unut();
    icerikler_.remove(yol);
    // The preview closes when it showed this very document; a preview of another one stays open.
    if (onizlenen_ == yol) {
        onizlenen_.reset();
        onizleme_acik_ = false;
    }
    if (belgeler_.isEmpty()) {
        yukle_ = {false, tanim_->yukle_metni};
    } else {
        toplam_goster();
    }
}

// Previews loaded documents alone, because onizleme_metni looks the text up under this path.
void YeniDosyaFormu::evrak_onizle(const QString& yol) {
    if (!belgeler_.contains(yol)) {
        return;
    }
    onizlenen_ = yol;
    onizlendi_ = true;
    onizleme_acik_ = true;
}

QString YeniDosyaFormu::onizleme_basligi() const {
    if (!onizlendi_ || !onizlenen_) {
        return QStringLiteral("👁 Evrak Önizleme");
    }
    return QStringLiteral("👁 ") + dosya_adi(*onizlenen_);
}

// Empty text means that nothing is being previewed; a previewed document without text gives the
// placeholder instead.
QString YeniDosyaFormu::onizleme_metni() const {
    if (!onizlenen_) {
        return {};
    }
    const QString m = icerikler_.value(*onizlenen_).trimmed();
    return m.isEmpty() ? BOS_ONIZLEME : m;
}

// The disk is asked at the moment of opening, since a loaded file may have been moved or deleted
// meanwhile.
std::optional<QString> YeniDosyaFormu::acilacak_evrak() const {
    if (!onizlenen_ || !QFileInfo::exists(*onizlenen_)) {
        return std::nullopt;
    }
    return onizlenen_;
}

// Joins the texts in loading order, each under a heading with its file name. Conciliation frames
// the heading with two lines of 40 equals signs, mediation uses the plain heading.
QString YeniDosyaFormu::birlesik_metin_ham() const {
    QString s;
    const QString cizgi(40, QLatin1Char('='));
    for (const QString& y : belgeler_) {
        if (mod() == CalismaModu::Arabuluculuk) {
            s += QStringLiteral("\n📄 BELGE: ") + dosya_adi(y) + QLatin1Char('\n');
        } else {
            s += QStringLiteral("\n\n") + cizgi + QStringLiteral("\n📄 BELGE: ") + dosya_adi(y) +
                 QLatin1Char('\n') + cizgi + QLatin1Char('\n');
        }
        s += icerikler_.value(y);
    }
    return s;
}

QString YeniDosyaFormu::birlesik_metin() const {
    // Trimming takes off the line breaks before the first heading. With a document loaded the
    // result is not empty even if its text is, because the heading remains.
    return birlesik_metin_ham().trimmed();
}

// --- Reset, auto-fill ------------------------------------------------------------------------------

void YeniDosyaFormu::sayfayi_komple_temizle(bool metni_sil) {
    // Forgetting the requests is kept out of bosalt, because oto_doldur_uygula also calls that and
    // must not cancel requests still running.
    yz_unut();
    bosalt(metni_sil);
}

void YeniDosyaFormu::bosalt(bool metni_sil) {
    // Conciliation empties the party inputs as well; mediation keeps what is typed there and just
    // loses the selection.
    if (mod() == CalismaModu::Uzlastirma) {
        girisleri_temizle();
    } else {
        secili_.reset();
    }
    // Clears the values but keeps the keys, without which alan_ayarla would refuse later writes.
    for (auto it = alanlar_.begin(); it != alanlar_.end(); ++it) {
        it.value().clear();
    }
    konu_.clear();
    taraflar_.clear();
    if (metni_sil) {
        belgeler_.clear();
        icerikler_.clear();
        onizlenen_.reset();
        onizleme_acik_ = false;
        yukle_ = {false, tanim_->yukle_metni};
    }
}

// Transfers an auto-fill result into the form. A result marked as not applicable passes on its
// message and changes nothing.
std::optional<DoldurmaMesaji> YeniDosyaFormu::oto_doldur_uygula(const doldurma::DoldurmaSonucu& sonuc) {
    if (!sonuc.uygulanir) {
        return sonuc.mesaj;
    }
    // Must come before the fields are written, or it would wipe them. The documents stay, since
    // the result was made from their text.
    if (sonuc.sayfa_temizlenir) {
        bosalt(false);
    }
    for (auto it = sonuc.alanlar.cbegin(); it != sonuc.alanlar.cend(); ++it) {
        alan_ayarla(it.key(), it.value());
    }
    if (sonuc.konu) {
        konu_ = *sonuc.konu;
    }
    if (sonuc.arb_turu_bosaltilir) {
        arb_turu_.clear();
    }
    // The list is replaced as a whole, not merged, so the old selection index loses its meaning.
    taraflar_ = sonuc.taraflar_listesi;
    secili_.reset();
    return sonuc.mesaj;
}

// Runs the three steps in one go: take the request, compute, apply. They are separate so that the
// computation can also run apart from the form.
std::optional<DoldurmaMesaji> YeniDosyaFormu::verileri_cek() {
    return oto_doldur_uygula(doldurmayi_calistir(doldurma_istegi()));
}

YeniDosyaFormu::DoldurmaIstegi YeniDosyaFormu::doldurma_istegi() {
    // Draws from the same counter as the AI requests, so a number is not shared between kinds.
    // yz_unut sets it to 0 when the documents change.
    son_doldurma_ = ++yz_sayaci_;
    return {son_doldurma_, mod(), birlesik_metin(), taraflar_};
}

// Works on the copies inside the request and reads nothing from the form. The existing parties are
// passed on in mediation only.
doldurma::DoldurmaSonucu YeniDosyaFormu::doldurmayi_calistir(const DoldurmaIstegi& istek) {
    if (istek.mod == CalismaModu::Arabuluculuk) {
        return doldurma::verileri_cek_arb(istek.metin, istek.taraflar);
    }
    return doldurma::verileri_cek_uzl(istek.metin);
}

// --- AI requests ---------------------------------------------------------------------------------

quint64 YeniDosyaFormu::yz_basla(YzIslem islem) {
    // A new request makes the previous one of its kind stale and leaves the other kind alone. If
    // the summary holds 4 and the data request 5, a new summary gets 6: answer 4 is then refused,
    // 5 still accepted.
    const quint64 no = ++yz_sayaci_;
    (islem == YzIslem::Ozet ? son_ozet_ : son_veri_) = no;
    return no;
}

bool YeniDosyaFormu::yz_guncel(YzIslem islem, quint64 no) const {
    // 0 stands for no outstanding request; without the first test it would match after yz_unut.
    return no != 0 && no == (islem == YzIslem::Ozet ? son_ozet_ : son_veri_);
}

// The counter itself is not reset, so a late answer cannot meet its old number on a newer request.
void YeniDosyaFormu::yz_unut() {
    son_ozet_ = 0;
    son_veri_ = 0;
    son_doldurma_ = 0;
}

// --- Save ------------------------------------------------------------------------------------------

KayitAnligi YeniDosyaFormu::kayit_anligi() const {
    // Copies everything the save needs, so kaydet works without the form and later typing does not
    // reach the record.
    KayitAnligi a;
    a.mod = mod();
    a.belgeler = belgeler_;
    DosyaKaydi& d = a.dosya;
    d.bassavcilik = alan(QStringLiteral("bassavcilik"));
    d.sorusturma_no = alan(QStringLiteral("sorusturma_no"));
    d.uzlastirma_no = alan(QStringLiteral("uzlastirma_no"));
    // Formatted again here, because a date may have been typed or auto-filled without passing
    // through tarih_alani_bicimle.
    d.gorevlendirme_tarihi = format_tarih(mod(), alan(QStringLiteral("gorevlendirme_tarihi")));
    d.konu = konu_.trimmed();
    d.dosya_turu = mod_metni(mod());
    if (mod() == CalismaModu::Arabuluculuk) {
        d.basvuru_tarihi = format_tarih(mod(), alan(QStringLiteral("basvuru_tarihi")));
        d.esas_no = QString();
        // The dispute type shares the record member that holds the offence in conciliation.
        d.suc = alan(QStringLiteral("uyusmazlik_turu"));
        d.arabulucu_turu = arb_turu_;
    } else {
        d.esas_no = alan(QStringLiteral("esas_no"));
        d.suc = alan(QStringLiteral("suc"));
    }
    for (const TarafGirdisi& t : taraflar_) {
        TarafKaydi k;
        k.tur = t.tur;
        k.ad_soyad = t.ad_soyad;
        k.tckn = t.tckn;
        k.baba = t.baba;
        k.anne = t.anne;
        k.dogum = t.dogum;
        k.adres = t.adres;
        k.telefon = t.telefon;
        if (mod() == CalismaModu::Arabuluculuk) {
            // Type and name go into one text: "Avukat" and "Ali Can" give "Avukat: Ali Can". If
            // one is missing the other stands alone, without the colon.
            if (!t.vekil_turu.isEmpty() && !t.vekil.isEmpty()) {
                k.vekil = t.vekil_turu + QStringLiteral(": ") + t.vekil;
            } else if (!t.vekil_turu.isEmpty()) {
                k.vekil = t.vekil_turu;
            } else {
                k.vekil = t.vekil;
            }
            k.vekil_telefon = t.vekil_tel;
            k.vekil_mail = t.vekil_mail;
        } else {
            k.vekil = t.vekil;
        }
        a.taraflar << k;
    }
    return a;
}

// Checks the snapshot rather than the live fields, so what is tested is exactly what gets stored.
// Returns the message listing the gaps, or nothing when all required values are there.
std::optional<QString> YeniDosyaFormu::eksik_alanlar(const KayitAnligi& a) const {
    const DosyaKaydi& d = a.dosya;
    // The order here is the order in which missing fields are listed to the user.
    QList<std::pair<Metin, QString>> gerekli;
    if (mod() == CalismaModu::Arabuluculuk) {
        gerekli = {{d.bassavcilik, QStringLiteral("Arabuluculuk Bürosu")},
                   {d.sorusturma_no, QStringLiteral("Büro Dosya No")},
                   {d.uzlastirma_no, QStringLiteral("Arabuluculuk No")},
                   {d.basvuru_tarihi, QStringLiteral("Başvuru Tarihi")},
                   {d.gorevlendirme_tarihi, QStringLiteral("Görevlendirme Tarihi")},
                   {d.suc, QStringLiteral("Uyuşmazlık Türü")},
                   {d.arabulucu_turu, QStringLiteral("Arabuluculuk Türü")},
                   {d.konu, QStringLiteral("Konu Özeti")}};
    } else {
        gerekli = {{d.bassavcilik, QStringLiteral("Cumhuriyet Başsavcılığı")},
                   {d.sorusturma_no, QStringLiteral("Soruşturma No")},
                   {d.uzlastirma_no, QStringLiteral("Uzlaştırma No")},
                   {d.suc, QStringLiteral("Suç Türü")},
                   {d.gorevlendirme_tarihi, QStringLiteral("Görevlendirme Tarihi")},
                   {d.konu, QStringLiteral("Konu")}};
    }
    QStringList eksik;
    for (const auto& [deger, etiket] : gerekli) {
        // An unset value and one of pure white space both count as missing.
        if (deger.value_or(QString()).trimmed().isEmpty()) {
            eksik << etiket;
        }
    }
    if (eksik.isEmpty()) {
        return std::nullopt;
    }
    if (mod() == CalismaModu::Arabuluculuk) {
        QString m = QStringLiteral("Aşağıdaki zorunlu alanlar boş bırakılamaz:\n\n");
        for (const QString& e : eksik) {
            m += QStringLiteral("• ") + e + QLatin1Char('\n');
        }
        return m + QStringLiteral("\nLütfen tüm alanları doldurunuz.");
    }
    return QStringLiteral("Lütfen şu alanları doldurunuz:\n- ") + eksik.join(QStringLiteral("\n- "));
}

// The same number is later passed to klasor_olustur, so it is put to ArchiveManager before saving.
std::optional<QString> YeniDosyaFormu::numara_hatasi(const KayitAnligi& a) const {
    return ArchiveManager::numara_hatasi(a.dosya.uzlastirma_no.value_or(QString()));
}

QString YeniDosyaFormu::onay_metni() const {
    if (mod() == CalismaModu::Arabuluculuk) {
        return QStringLiteral("Belirtilen bilgilerin doğruluğunu kontrol ettiniz mi?\n\n"
                              "Bu işlem dosyayı arabuluculuk veritabanına kaydedecektir.");
    }
    return QStringLiteral("Belirtilen temel bilgiler dolu. Bilgilerin doğruluğunu kontrol ettiniz mi?\n\n"
                          "Bu işlem dosyayı veritabanına kaydedecektir.");
}

// Stores the case, then makes its folder and copies the source documents. Only a failure of the
// store ends the save; copy failures are collected in the result beside a case that is already
// saved.
KayitSonucu kaydet(DBManager& depo, const KayitAnligi& anlik) {
    KayitSonucu sonuc;
    // Comes before any folder work, so a rejected case leaves no folder behind.
    try {
        sonuc.dosya_id = depo.dosya_ve_taraflar_ekle(anlik.dosya, anlik.taraflar);
        sonuc.kaydedildi = true;
    } catch (const std::exception& e) {
        sonuc.hata = QString::fromUtf8(e.what());
        return sonuc;
    } catch (...) {
        sonuc.hata = QStringLiteral("Bilinmeyen hata");
        return sonuc;
    }
    const QString dosya_turu = mod_metni(anlik.mod);
    sonuc.klasor =
        ArchiveManager::klasor_olustur(anlik.dosya.uzlastirma_no.value_or(QString()),
                                       anlik.dosya.bassavcilik.value_or(QString()), {}, dosya_turu);
    for (const auto& k :
         ArchiveManager::kaynak_belgeleri_kopyala(sonuc.klasor.value_or(QString()), anlik.belgeler)) {
        // An empty target marks a failed copy. The log gets the full path, the user's message just
        // the file name, and the loop goes on with the next document.
        if (k.hedef.isEmpty()) {
            qWarning().noquote() << QStringLiteral("Dosya kopyalama hatası (") + k.kaynak +
                                        QStringLiteral("): ") + k.hata;
            sonuc.kopya_hatalari << QFileInfo(k.kaynak).fileName() + QStringLiteral(": ") + k.hata;
        } else {
            ++sonuc.kopya_sayisi;
        }
    }
    // Reported beside the success instead of undoing it; basari_metni appends it to the message.
    sonuc.kayit_hatasi = depo.bekleyen_kayit_hatasi();
    return sonuc;
}

QString basari_basligi(CalismaModu mod) {
    return mod == CalismaModu::Arabuluculuk ? QStringLiteral("Tamam") : QStringLiteral("İşlem Tamam");
}

// Words the outcome for the user, starting from a sentence per mode and adding a paragraph for
// each thing that needs attention.
QString basari_metni(CalismaModu mod, const KayitSonucu& sonuc) {
    QString m;
    if (mod == CalismaModu::Uzlastirma) {
        m = QStringLiteral("Dosya kaydedildi.");
    } else {
        m = QStringLiteral("Arabuluculuk dosyası ve taraflar kaydedildi.");
        // Three cases: some copies made gives their number, no copies and no errors gives the
        // general warning, and errors alone are left to the block below. With two copied and one
        // failed, both the count and the failed name appear.
        if (sonuc.kopya_sayisi > 0) {
            m += QStringLiteral("\n📂 %1 adet kaynak belge klasöre kopyalandı.").arg(sonuc.kopya_sayisi);
        } else if (sonuc.kopya_hatalari.isEmpty()) {
            m += QStringLiteral("\n⚠️ Kaynak belgeler klasöre kopyalanamadı (veya dosya seçilmedi).");
        }
    }
    // A document that could not be copied is named with the system's reason, in both modes.
    if (!sonuc.kopya_hatalari.isEmpty()) {
        m += QStringLiteral("\n⚠️ Kaynak belge klasöre kopyalanamadı:\n") +
             sonuc.kopya_hatalari.join(QLatin1Char('\n'));
    }
    if (sonuc.kayit_hatasi) {
        m += QStringLiteral("\n\n") + DBManager::bellekte_tutuluyor_metni(*sonuc.kayit_hatasi);
    }
    return m;
}

} // namespace mirvelta::yeni_dosya
