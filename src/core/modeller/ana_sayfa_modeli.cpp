/*
 * Works out what the home page shows, without touching any widget: its texts, capsules, dashboard
 * figures, list rows and live search results. Statistics and file rows are read from the store in
 * yenileme_gecisi and AramaDizini::oku; the formatting functions work on what they are handed, and
 * CalismaModu selects wording, columns and success rule. kalan_gun serves both the critical count
 * and the critical list, so the two agree. CanliArama keeps an index stamped with the store's data
 * version and rebuilds it when that differs. AnaSayfaModeli holds the view state and decides when
 * a pass is started and whether its figures are written.
 */
#include "ana_sayfa_modeli.h"

#include "core/araclar/ucret.h"
#include "core/araclar/yasal_sure.h"
#include "core/sozluk/saat.h"
#include "core/veritabani/dbmanager.h"

#include <QString>

#include <algorithm>

#include <cmath>

namespace mirvelta {

namespace {

const QString IKI_BOSLUK = QStringLiteral("  ");

// From here on a missing text and an empty one are treated alike.
QString metin_veya_bos(const Metin& m) {
    return m.value_or(QString());
}

} // namespace

// Both sets are filled by position, so their entries must stay in the field order of
// AnaSayfaMetinleri. A mode other than Arabuluculuk gets the conciliation set.
const AnaSayfaMetinleri& ana_sayfa_metinleri(CalismaModu mod) {
    static const AnaSayfaMetinleri arabuluculuk{
        QStringLiteral("(Arabuluculuk)"),
        QStringLiteral("🔍 Dosya No, Taraf Adı, Vekil veya TC ile ara..."),
        QStringLiteral("🟢 Anlaşma: "),
        QStringLiteral("🔴 Anlaşamama: "),
        QStringLiteral("🟠 Devam Eden: "),
        QStringLiteral("✅ ANLAŞMA SAĞLANANLAR"),
        QStringLiteral("🚫 ANLAŞMA SAĞLANAMAYANLAR"),
        QStringLiteral("Arka plan güncelleme hatası: "),
    };
    static const AnaSayfaMetinleri uzlastirma{
        QStringLiteral("(Uzlaştırma)"),
        QStringLiteral("🔍 Dosya No, Şüpheli/Müşteki veya TC ile ara..."),
        QStringLiteral("🟢 Uzlaşma: "),
        QStringLiteral("🔴 Uzlaşamama: "),
        QStringLiteral("🟠 Devam Eden: "),
        QStringLiteral("✅ UZLAŞMA SAĞLANANLAR"),
        QStringLiteral("🚫 UZLAŞMA SAĞLANAMAYANLAR"),
        QStringLiteral("Veri hatası: "),
    };
    return mod == CalismaModu::Arabuluculuk ? arabuluculuk : uzlastirma;
}

// --- Capsules ---------------------------------------------------------------------------------------------

const QList<Kapsul>& kapsuller() {
    static const QList<Kapsul> liste{
        {AnaSayfaGorunumu::Acik, QStringLiteral("AÇIK DOSYA"), QStringLiteral("📂")},
        {AnaSayfaGorunumu::Basari, QStringLiteral("BAŞARI ORANI"), QStringLiteral("📈")},
        {AnaSayfaGorunumu::Kritik, QStringLiteral("KRİTİK SÜRE"), QStringLiteral("🔥")},
        {AnaSayfaGorunumu::Bekleyen, QStringLiteral("ÖDEME BEKLEYEN"), QStringLiteral("💰")},
    };
    return liste;
}

// Gives two lines, the icon with the title and then the value. Without a value the second line
// shows "..." and the first loses its two trailing spaces.
QString kapsul_metni(const Kapsul& k, const std::optional<QString>& deger) {
    QString ilk = IKI_BOSLUK + k.ikon + IKI_BOSLUK + k.baslik;
    if (deger) {
        ilk += IKI_BOSLUK;
    }
    return ilk + QLatin1Char('\n') + IKI_BOSLUK + deger.value_or(QStringLiteral("...")) + IKI_BOSLUK;
}

qint64 basari_yuzdesi(const IstatistikSozlugu& s) {
    // Files still open are left out of the rate. With 2 successes and 1 failure it is 66.67, cut
    // to 66; with nothing decided it is 0 and no division takes place.
    const qint64 karara_baglanan = s.saglanan + s.saglanmayan;
    if (karara_baglanan <= 0) {
        return 0;
    }
    const double oran = static_cast<double>(s.saglanan) / static_cast<double>(karara_baglanan) * 100.0;
    return std::isfinite(oran) ? static_cast<qint64>(std::trunc(oran)) : 0;
}

QString kapsul_degeri(AnaSayfaGorunumu filtre, const IstatistikSozlugu& s) {
    switch (filtre) {
    case AnaSayfaGorunumu::Acik:
        return QString::number(s.acik);
    case AnaSayfaGorunumu::Basari:
        return QLatin1Char('%') + QString::number(basari_yuzdesi(s));
    case AnaSayfaGorunumu::Kritik:
        // The critical count is filled in by yenileme_gecisi; statistics that lack it show 0.
        return QString::number(s.kritik.value_or(0));
    case AnaSayfaGorunumu::Bekleyen:
        return QString::number(s.odenmeyen);
    }
    return {};
}

// --- Dashboard cards --------------------------------------------------------------------------------------

QString para_yaz(double tutar) {
    // nearbyint rounds in the default mode, to nearest with halves to the even neighbour; the money
    // format then writes the whole amount, whose ",00" is left off.
    return para_bicimi(std::isfinite(tutar) ? std::nearbyint(tutar) : 0.0).chopped(3);
}

PanoMetinleri pano_metinleri(const IstatistikSozlugu& s) {
    PanoMetinleri p;
    // Non-finite sums become 0 before any arithmetic, so they cannot spread into the difference or
    // the ratio.
    const double tahsil = std::isfinite(s.odendi_tutar) ? s.odendi_tutar : 0.0;
    const double hakedis = std::isfinite(s.toplam_tutar) ? s.toplam_tutar : 0.0;
    const double bekleyen = hakedis - tahsil;
    if (hakedis > 0) {
        // The ratio is clamped to the range of a progress bar: 1200 collected of 1000 due gives
        // 1.2 and is shown as 1. When nothing is due, `ilerleme` keeps its initial value.
        const double oran = tahsil / hakedis;
        p.ilerleme = std::isfinite(oran) ? std::clamp(oran, 0.0, 1.0) : 0.0;
    }
    p.hakedis = QStringLiteral("Hakediş: %1 TL | Tahsil: %2 TL").arg(para_yaz(hakedis), para_yaz(tahsil));
    // The difference is formed from the unrounded amounts, so the printed figures may be one
    // apart: 100.6 due and 50.3 collected print as 101 and 50, and the remainder as 50.
    p.bekleyen = QStringLiteral("Bekleyen: %1 TL").arg(para_yaz(bekleyen));
    const double ortalama = s.ortalama_kapanis;
    // Fractions of a day are cut, so an average of 0.6 also reads "0 Gün".
    p.ortalama = std::isfinite(ortalama) && ortalama > 0
                     ? QString::number(static_cast<qint64>(std::trunc(ortalama))) + QStringLiteral(" Gün")
                     : QStringLiteral("0 Gün");
    // A leader is named only with a positive share and a real name; "--" stands for none. The
    // share is cut to whole percent, so 42.9 becomes 42.
    if (std::isfinite(s.lider_oran) && s.lider_oran > 0 && !s.lider_alan.isEmpty() &&
        s.lider_alan != QLatin1String("--")) {
        p.lider = s.lider_alan + QStringLiteral(" (%") +
                  QString::number(static_cast<qint64>(std::trunc(s.lider_oran))) + QLatin1Char(')');
    } else {
        p.lider = QStringLiteral("--");
    }
    return p;
}

HalkaModeli halka_modeli(const IstatistikSozlugu& s) {
    HalkaModeli h;
    h.toplam = s.toplam;
    h.anlasma = s.saglanan;
    h.olumsuz = s.saglanmayan;
    // Open files are what remains of the total: 10 files with 6 successes and 3 failures leave 1.
    // The lower bound of 0 keeps a slice from going negative when the counts do not add up.
    h.devam = std::max<qint64>(0, s.toplam - s.saglanan - s.saglanmayan);
    return h;
}

QStringList halka_lejantlari(CalismaModu mod, const HalkaModeli& h) {
    const AnaSayfaMetinleri& m = ana_sayfa_metinleri(mod);
    return {m.lejant_anlasma + QString::number(h.anlasma), m.lejant_olumsuz + QString::number(h.olumsuz),
            m.lejant_devam + QString::number(h.devam)};
}

// yazilsin_mi relies on this to skip a repeated write. A field added to IstatistikSozlugu must be
// added here too, or a change in it alone would go unnoticed.
bool ayni_istatistik(const IstatistikSozlugu& a, const IstatistikSozlugu& b) {
    return a.toplam == b.toplam && a.acik == b.acik && a.kapali == b.kapali && a.odendi == b.odendi &&
           a.odenmeyen == b.odenmeyen && a.saglanan == b.saglanan && a.saglanmayan == b.saglanmayan &&
           a.toplam_tutar == b.toplam_tutar && a.odendi_tutar == b.odendi_tutar &&
           a.ortalama_kapanis == b.ortalama_kapanis && a.lider_alan == b.lider_alan &&
           a.lider_oran == b.lider_oran && a.kritik == b.kritik;
}

// --- Refresh pass -----------------------------------------------------------------------------------------

int kalan_gun(const DosyaListeSatiri& satir, CalismaModu mod, const QDate& bugun) {
    // A missing extension counts as 0 and missing texts as empty.
    return kalan_sure_hesapla(metin_veya_bos(satir.gorevlendirme_tarihi), satir.ek_sure_1.value_or(0),
                              satir.ek_sure_2.value_or(0), mod_metni(mod),
                              metin_veya_bos(satir.arabulucu_turu), bugun)
        .gun;
}

qint64 kritik_sayisi(const QList<DosyaListeSatiri>& acik_dosyalar, CalismaModu mod, const QDate& bugun) {
    qint64 n = 0;
    for (const DosyaListeSatiri& s : acik_dosyalar) {
        const int d = kalan_gun(s, mod, bugun);
        // Overdue files count as well: -2 and 10 are counted, 11 is not. liste_satirlari applies
        // the same limits, so change both together.
        n += d != 999 && d <= 10 ? 1 : 0;
    }
    return n;
}

IstatistikSozlugu yenileme_gecisi(DBManager& depo, CalismaModu mod, std::optional<QDate> bugun) {
    const QString metin = mod_metni(mod);
    IstatistikSozlugu s = depo.get_dashboard_stats(metin);
    // The day is fetched once for the whole count, so a pass that runs over midnight judges every
    // file by the same date.
    s.kritik = kritik_sayisi(depo.dosyalari_getir(DosyaFiltresi::ACIK, {}, metin), mod,
                             bugun.value_or(saat().bugun()));
    return s;
}

// --- List tables ------------------------------------------------------------------------------------------

QList<ListeSutunu> liste_sutunlari(CalismaModu mod, bool kritik) {
    const bool arb = mod == CalismaModu::Arabuluculuk;
    // The order of the columns is a contract with satir_degerleri: number, date, subject, the type
    // in mediation only, then the status. The critical list has one more column, which
    // liste_satirlari fills itself.
    QList<ListeSutunu> s{{QStringLiteral("No"), QStringLiteral("Dosya No"), 120, true},
                         {QStringLiteral("Tarih"), QStringLiteral("Tarih"), 90, true},
                         {QStringLiteral("Konu"), QStringLiteral("Konu"), arb ? 180 : 200, false}};
    if (arb) {
        s.append({QStringLiteral("Arabuluculuk Türü"), QStringLiteral("Arabuluculuk Türü"), 150, false});
    }
    s.append({QStringLiteral("Durum"), QStringLiteral("Sonuç/Kalan"), arb ? 110 : 130, true});
    if (kritik) {
        s.append({QStringLiteral("Talep"), QStringLiteral("İşlem"), 100, true});
    }
    return s;
}

namespace {

// The values of the first columns, then the status text.
QStringList satir_degerleri(const DosyaListeSatiri& d, CalismaModu mod, const QString& durum) {
    // Values go by position, so this order must follow liste_sutunlari.
    QStringList v{metin_veya_bos(d.uzlastirma_no), metin_veya_bos(d.gorevlendirme_tarihi),
                  metin_veya_bos(d.suc)};
    if (mod == CalismaModu::Arabuluculuk) {
        v.append(metin_veya_bos(d.arabulucu_turu));
    }
    v.append(durum);
    return v;
}

} // namespace

QList<ListeSatiri> liste_satirlari(AnaSayfaGorunumu filtre, const QList<DosyaListeSatiri>& dosyalar,
                                   CalismaModu mod, std::optional<QDate> bugun) {
    QList<ListeSatiri> sonuc;
    switch (filtre) {
    case AnaSayfaGorunumu::Bekleyen:
        for (const DosyaListeSatiri& d : dosyalar) {
            // Only rows whose fee state is exactly this text are listed; a row without a fee state
            // is left out.
            if (d.ucret_durumu == QStringLiteral("Bekliyor")) {
                sonuc.append({d.id, satir_degerleri(d, mod, QStringLiteral("⏳ Ödeme Bekliyor")), false});
            }
        }
        break;
    case AnaSayfaGorunumu::Acik:
        // No filtering takes place here: each row handed in is shown as open, so the caller must
        // pass open files only.
        for (const DosyaListeSatiri& d : dosyalar) {
            sonuc.append({d.id, satir_degerleri(d, mod, QStringLiteral("İşlemde")), false});
        }
        break;
    case AnaSayfaGorunumu::Kritik: {
        const QDate gun = bugun.value_or(saat().bugun());
        for (const DosyaListeSatiri& d : dosyalar) {
            const int kalan = kalan_gun(d, mod, gun);
            // The same limits as in kritik_sayisi, so for the same files and day the number of
            // rows equals the capsule's figure.
            if (kalan == 999 || kalan > 10) {
                continue;
            }
            const QString durum =
                kalan < 0 ? QStringLiteral("⚠️ %1 Gün GEÇTİ").arg(-static_cast<qint64>(kalan))
                          : QStringLiteral("🔥 %1 Gün Kaldı").arg(kalan);
            // Overdue files are urgent too: -3, 0 and 3 qualify, 4 does not.
            const bool acil = kalan <= 3;
            QStringList v = satir_degerleri(d, mod, durum);
            // Rows that are not urgent get an empty cell, so each row has as many values as the
            // table has columns.
            v.append(acil ? QStringLiteral("📩 Ek Süre İste") : QString());
            sonuc.append({d.id, v, acil});
        }
        break;
    }
    // This view yields no rows here; bolunmus_satirlar builds the two lists of closed files split
    // by outcome.
    case AnaSayfaGorunumu::Basari:
        break;
    }
    return sonuc;
}

bool basarili_mi(const DosyaListeSatiri& satir, CalismaModu mod) {
    const QString sonuc = metin_veya_bos(satir.sonuc).trimmed().toLower();
    if (mod == CalismaModu::Arabuluculuk) {
        // The whole text has to match, so "Anlaşma sağlanamadı" is no success. The conciliation
        // test below accepts the phrase inside a longer text.
        return sonuc == QStringLiteral("anlaşma") || sonuc == QStringLiteral("anlasma");
    }
    return sonuc.contains(QStringLiteral("uzlaşma sağlandı")) ||
           sonuc.contains(QStringLiteral("uzlaşma saglandi"));
}

std::pair<QList<ListeSatiri>, QList<ListeSatiri>> bolunmus_satirlar(const QList<DosyaListeSatiri>& kapali,
                                                                    CalismaModu mod) {
    // The first list takes the successes and the second everything else, including files without a
    // result. Both keep the order of the input.
    std::pair<QList<ListeSatiri>, QList<ListeSatiri>> sonuc;
    for (const DosyaListeSatiri& d : kapali) {
        ListeSatiri s{d.id, satir_degerleri(d, mod, metin_veya_bos(d.sonuc).trimmed()), false};
        (basarili_mi(d, mod) ? sonuc.first : sonuc.second).append(std::move(s));
    }
    return sonuc;
}

void YanipSonme::baslat(const QList<qint64>& satirlar) {
    sira_ = satirlar;
    fazlar_.clear();
    for (qsizetype i = 0; i < satirlar.size(); ++i) {
        // Neighbours start in opposite phases: positions 0, 2 and 4 with true, 1 and 3 with false.
        fazlar_.insert(satirlar.at(i), i % 2 == 0);
    }
}

QList<std::pair<qint64, bool>> YanipSonme::tik() {
    QList<std::pair<qint64, bool>> renkler;
    for (const qint64 id : std::as_const(sira_)) {
        // The phase is reported before it is flipped, so the first tick shows the starting pattern
        // set by baslat and the next one its opposite.
        bool& faz = fazlar_[id];
        renkler.append({id, faz});
        faz = !faz;
    }
    return renkler;
}

// --- Live search ------------------------------------------------------------------------------------------

QString tr_normalize(const QString& metin) {
    if (metin.isEmpty()) {
        return {};
    }
    QString s;
    s.reserve(metin.size());
    for (const QChar c : metin) {
        switch (c.unicode()) {
        case u'ı':
        case u'İ':
        case u'î':
        case u'Î':
            s.append(QLatin1Char('i'));
            break;
        case u'ş':
        case u'Ş':
            s.append(QLatin1Char('s'));
            break;
        case u'ğ':
        case u'Ğ':
            s.append(QLatin1Char('g'));
            break;
        case u'ü':
        case u'Ü':
        case u'û':
        case u'Û':
            s.append(QLatin1Char('u'));
            break;
        case u'ö':
        case u'Ö':
            s.append(QLatin1Char('o'));
            break;
        case u'ç':
        case u'Ç':
            s.append(QLatin1Char('c'));
            break;
        case u'â':
        case u'Â':
            s.append(QLatin1Char('a'));
            break;
        default:
            s.append(c);
        }
    }
    return s.toLower().trimmed();
}

QString birlesik_metin(const DosyaListeSatiri& d, const QStringList& taraflar, const QStringList& notlar) {
    QStringList parcalar;
    // 14 is the number of the file's own entries below: the id, eleven texts and two extensions.
    parcalar.reserve(14 + taraflar.size() + notlar.size());
    // Empty texts are skipped so that they leave no double spaces in the joined text.
    const auto ekle = [&](const Metin& m) {
        if (m && !m->isEmpty()) {
            parcalar.append(*m);
        }
    };
    parcalar.append(QString::number(d.id));
    ekle(d.sorusturma_no);
    ekle(d.uzlastirma_no);
    ekle(d.suc);
    ekle(d.durum);
    ekle(d.kapanma_tarihi);
    ekle(d.gorevlendirme_tarihi);
    ekle(d.basvuru_tarihi);
    if (d.ek_sure_1) {
        parcalar.append(QString::number(*d.ek_sure_1));
    }
    if (d.ek_sure_2) {
        parcalar.append(QString::number(*d.ek_sure_2));
    }
    ekle(d.ucret_miktari);
    ekle(d.ucret_durumu);
    ekle(d.sonuc);
    ekle(d.arabulucu_turu);
    for (const QString& t : taraflar) {
        if (!t.isEmpty()) {
            parcalar.append(t);
        }
    }
    for (const QString& n : notlar) {
        if (!n.isEmpty()) {
            parcalar.append(n);
        }
    }
    // Since the parts are joined by single spaces, a typed text containing a space can match
    // across the end of one part and the start of the next. The order of the parts above therefore
    // affects what is found.
    return parcalar.join(QLatin1Char(' '));
}

QString ilk_karakterler(const QString& metin, qsizetype n) {
    // `konum` counts UTF-16 units and `sayi` characters. For the letter a followed by an emoji, n
    // = 2 gives konum 3, so the cut never splits a pair.
    qsizetype konum = 0;
    for (qsizetype sayi = 0; sayi < n && konum < metin.size(); ++sayi) {
        // A surrogate pair is one character.
        const bool cift = metin.at(konum).isHighSurrogate() && konum + 1 < metin.size() &&
                          metin.at(konum + 1).isLowSurrogate();
        konum += cift ? 2 : 1;
    }
    return metin.left(konum);
}

AramaKarti arama_karti(const DosyaListeSatiri& d) {
    AramaKarti k;
    k.id = d.id;
    const QString sor = metin_veya_bos(d.sorusturma_no);
    const QString uzl = metin_veya_bos(d.uzlastirma_no);
    k.baslik = QStringLiteral("📁 ") + sor;
    // The second number appears in brackets only when it is present and differs from the first: 12
    // and 34 give "📁 12 (34)", 12 and 12 give "📁 12".
    if (!uzl.isEmpty() && uzl != sor) {
        k.baslik += QStringLiteral(" (") + uzl + QLatin1Char(')');
    }
    const QString suc = metin_veya_bos(d.suc);
    if (!suc.isEmpty()) {
        const QString ilk = ilk_karakterler(suc, 50);
        // The dots appear only when something was cut off; a subject of exactly 50 characters is
        // shown without them.
        k.suc = QStringLiteral("📋 ") + ilk + (ilk.size() < suc.size() ? QStringLiteral("...") : QString());
    }
    k.acik = d.durum == QStringLiteral("Açık");
    return k;
}

AramaDizini AramaDizini::kur(QList<DosyaListeSatiri> dosyalar, const AramaMetinleri& metinler) {
    AramaDizini d;
    d.surum = metinler.surum;
    d.dosyalar = std::move(dosyalar);
    // metinler[i] belongs to dosyalar[i]. The loop appends exactly one text per row, and
    // eslesenler relies on the shared position.
    d.metinler.reserve(d.dosyalar.size());
    static const QStringList bos;
    for (const DosyaListeSatiri& s : std::as_const(d.dosyalar)) {
        // A file without parties or notes has no entry in these maps and uses the empty list.
        const auto t = metinler.taraflar.constFind(s.id);
        const auto n = metinler.notlar.constFind(s.id);
        d.metinler.append(tr_normalize(birlesik_metin(s, t != metinler.taraflar.cend() ? *t : bos,
                                                      n != metinler.notlar.cend() ? *n : bos)));
    }
    return d;
}

AramaDizini AramaDizini::oku(DBManager& depo, CalismaModu mod) {
    const QString metin = mod_metni(mod);
    // The texts first: the rows read after them are at least as new as the version they carry.
    const AramaMetinleri metinler = depo.canli_arama_metinleri(metin);
    // If the store's version moves on between the two reads, the index carries the older one, so
    // guncel_mi turns it down at the next search and it is built anew.
    return kur(depo.dosyalari_getir(DosyaFiltresi::HEPSI, {}, metin), metinler);
}

QList<DosyaListeSatiri> AramaDizini::eslesenler(const QString& yazilan) const {
    // The typed text goes through the same folding as the indexed texts; without that, Turkish
    // letters and capitals would not match.
    const QString igne = tr_normalize(yazilan.trimmed());
    QList<DosyaListeSatiri> sonuc;
    // An empty needle is contained in every text and would return the first rows of the index.
    if (igne.isEmpty()) {
        return sonuc;
    }
    // The search ends as soon as the limit is reached, so the matches are the first ones in the
    // order of the rows, without ranking.
    for (qsizetype i = 0; i < metinler.size() && sonuc.size() < CanliArama::EN_FAZLA_SONUC; ++i) {
        if (metinler.at(i).contains(igne)) {
            sonuc.append(dosyalar.at(i));
        }
    }
    return sonuc;
}

bool CanliArama::guncel_mi(const DBManager& depo) const {
    return dizin_ && dizin_->surum == depo.veri_surumu();
}

QList<DosyaListeSatiri> CanliArama::ara(DBManager& depo, const QString& yazilan) {
    // Blank input returns before the store is asked, so clearing the search box never builds an
    // index.
    if (yazilan.trimmed().isEmpty()) {
        return {};
    }
    if (!guncel_mi(depo)) {
        // The index is replaced as a whole and never altered in place, so another holder of the
        // old pointer can go on reading it.
        dizin_ = std::make_shared<const AramaDizini>(AramaDizini::oku(depo, mod_));
    }
    return dizin_->eslesenler(yazilan);
}

// --- View state -------------------------------------------------------------------------------------------

AnaSayfaModeli::GosterimEylemi AnaSayfaModeli::on_show(const GecisVerisi& data) {
    GosterimEylemi e;
    // A null or invalid value and an empty text all count as a show without data.
    const bool veri_var = !data.isNull() && data.isValid() && !data.toString().isEmpty();
    if (yuklendi_ && !veri_var) {
        // The open view stays. The conciliation page has no periodic refresh, so without a pass here
        // its figures would stay those of the last show with data after files were added, closed or
        // deleted; identical figures are not written again (cache_stats).
        e.yenile = mod_->mod == CalismaModu::Uzlastirma;
        return e;
    }
    // Has to be read before the flag is set on the next line. The first show asks for a pass even
    // without data; later ones reach this point only with data, which also moves the focus and
    // selects the view.
    const bool ilk = !yuklendi_;
    yuklendi_ = true;
    e.pano = true;
    e.yenile = ilk || veri_var;
    arka_plan_basladi_ = arka_plan_basladi_ || e.yenile;
    e.odakla = veri_var;
    if (veri_var) {
        e.gorunum = ana_sayfa_gorunumu_oku(data);
    }
    return e;
}

DetayGecisVerisi AnaSayfaModeli::detay_verisi(qint64 id) const {
    // Passes on the page and the view to come back to along with the file's id.
    return DetayGecisVerisi(id, mod_->ana_sayfa, ana_sayfa_gorunumu_verisi(donus_gorunumu()));
}

bool AnaSayfaModeli::gecis_baslat() {
    // Lets one pass run at a time: a caller that gets false must not start another. The flag has
    // to be cleared when the pass ends, or later calls will keep returning false.
    if (gecis_suruyor_) {
        return false;
    }
    gecis_suruyor_ = true;
    return true;
}

bool AnaSayfaModeli::yazilsin_mi(const IstatistikSozlugu& s) {
    if (mod_->mod == CalismaModu::Arabuluculuk) {
        return true;
    }
    // Conciliation figures are written only when they differ from the last ones accepted. On true
    // they are remembered at once, so the caller has to write them then.
    if (cache_stats_ && ayni_istatistik(*cache_stats_, s)) {
        return false;
    }
    cache_stats_ = s;
    return true;
}

QString AnaSayfaModeli::gorunum_basligi(AnaSayfaGorunumu g) const {
    // A view that has no capsule gets an empty title.
    for (const Kapsul& k : kapsuller()) {
        if (k.filtre == g) {
            return k.baslik + QLatin1Char(' ') + metinler().mod_eki;
        }
    }
    return {};
}

} // namespace mirvelta
