#pragma once
// The home page of either mode without its widgets: the texts of the capsules and dashboard cards, the
// ring chart's figures, the rows of the deadline lists and of the split view, the blinking phases, the
// refresh pass, the live search and the page's view state. The page only mirrors what these give.
// "Today" comes from saat() unless a caller passes its own.

#include "core/sozluk/calisma_modu.h"
#include "core/sozluk/gecis_verileri.h"
#include "core/veritabani/satirlar.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace mirvelta {

class DBManager;

// --- What the two home pages differ by -------------------------------------------------------------------

struct AnaSayfaMetinleri {
    QString mod_eki;        // "(Arabuluculuk)" / "(Uzlaştırma)"
    QString arama_ipucu;    // the search field's placeholder
    QString lejant_anlasma; // "🟢 Anlaşma: " / "🟢 Uzlaşma: "
    QString lejant_olumsuz; // "🔴 Anlaşamama: " / "🔴 Uzlaşamama: "
    QString lejant_devam;   // "🟠 Devam Eden: "
    QString basarili_baslik;
    QString basarisiz_baslik;
    QString yenileme_hatasi; // console text of a failed refresh pass
};
const AnaSayfaMetinleri& ana_sayfa_metinleri(CalismaModu mod);

// --- Capsules ---------------------------------------------------------------------------------------------

struct Kapsul {
    AnaSayfaGorunumu filtre;
    QString baslik;
    QString ikon;
};
// In table order: "Açık", "Basari", "Kritik", "Bekleyen".
const QList<Kapsul>& kapsuller();
// The capsule's two lines: before the first refresh the value is "..." and the title has no trailing blanks.
QString kapsul_metni(const Kapsul& k, const std::optional<QString>& deger);
// The value a refresh writes into the capsule of `filtre`.
QString kapsul_degeri(AnaSayfaGorunumu filtre, const IstatistikSozlugu& s);
// saglanan ÷ (saglanan + saglanmayan) × 100 truncated; 0 when nothing was decided.
qint64 basari_yuzdesi(const IstatistikSozlugu& s);

// --- Dashboard cards --------------------------------------------------------------------------------------

// An amount as a whole number (half to even), in the Turkish way with dots between groups of three
// ("15.000"), a leading minus sign; independent of the process locale. A non-finite amount is written 0.
QString para_yaz(double tutar);

struct PanoMetinleri {
    double ilerleme = 0.0; // 0..1
    QString hakedis;       // "Hakediş: 1.000 TL | Tahsil: 0 TL"
    QString bekleyen;      // "Bekleyen: 1.000 TL"
    QString ortalama;      // "12 Gün"
    QString lider;         // "Kira (%66)" or "--"
};
PanoMetinleri pano_metinleri(const IstatistikSozlugu& s);

// The ring chart: slices agreed, failed, ongoing; one grey full circle when there is no file.
struct HalkaModeli {
    qint64 toplam = 0;
    qint64 anlasma = 0;
    qint64 olumsuz = 0;
    qint64 devam = 0;
    bool bos() const { return toplam <= 0; }
    QString merkez() const { return QString::number(bos() ? 0 : toplam); }
};
HalkaModeli halka_modeli(const IstatistikSozlugu& s);
// The three legend lines of the mode.
QStringList halka_lejantlari(CalismaModu mod, const HalkaModeli& h);

// Two figure records equal in every key (the conciliation page writes only a change).
bool ayni_istatistik(const IstatistikSozlugu& a, const IstatistikSozlugu& b);

// --- Refresh pass -----------------------------------------------------------------------------------------

// Days left of a list row for its mode: kalan_sure_hesapla's count, 999 when there is no readable date.
int kalan_gun(const DosyaListeSatiri& satir, CalismaModu mod, const QDate& bugun);
// Open rows with at most 10 days left (overdue included).
qint64 kritik_sayisi(const QList<DosyaListeSatiri>& acik_dosyalar, CalismaModu mod, const QDate& bugun);
// One pass: the mode's figures with `kritik`. Throws when the figures cannot be read.
IstatistikSozlugu yenileme_gecisi(DBManager& depo, CalismaModu mod, std::optional<QDate> bugun = {});

// --- List tables ------------------------------------------------------------------------------------------

struct ListeSutunu {
    QString kimlik;
    QString baslik;
    int genislik;
    bool ortali;
};
// The columns of a list table of the mode; the critical list has the action column as well.
QList<ListeSutunu> liste_sutunlari(CalismaModu mod, bool kritik);

struct ListeSatiri {
    qint64 id = 0;
    QStringList degerler; // in column order
    bool yanip_soner = false;
};
// The rows of the list `filtre` ("Açık", "Bekleyen", "Kritik") from the store's rows in their order:
// "Bekleyen" from every file of the mode, the other two from the open ones. Any other view gives nothing.
QList<ListeSatiri> liste_satirlari(AnaSayfaGorunumu filtre, const QList<DosyaListeSatiri>& dosyalar,
                                   CalismaModu mod, std::optional<QDate> bugun = {});
// Whether a closed file goes to the left (agreed) table of the split view.
bool basarili_mi(const DosyaListeSatiri& satir, CalismaModu mod);
// The split view's rows of the closed files: (left, right).
std::pair<QList<ListeSatiri>, QList<ListeSatiri>> bolunmus_satirlar(const QList<DosyaListeSatiri>& kapali,
                                                                    CalismaModu mod);

// The blinking of the critical rows: positions 0, 2, 4 … start red, 1, 3, 5 … white; every tick shows
// each row in its colour and flips it.
class YanipSonme {
public:
    void baslat(const QList<qint64>& satirlar);
    void durdur() { fazlar_.clear(), sira_.clear(); }
    bool etkin() const { return !sira_.isEmpty(); }
    // The colours of this tick, in the order given (true: red), flipping every phase.
    QList<std::pair<qint64, bool>> tik();

private:
    QList<qint64> sira_;
    QHash<qint64, bool> fazlar_;
};

// --- Live search ------------------------------------------------------------------------------------------

// ı, İ, î, Î → i; ş, Ş → s; ğ, Ğ → g; ü, Ü, û, Û → u; ö, Ö → o; ç, Ç → c; â, Â → a; then the default
// lower-case mapping, trimmed.
QString tr_normalize(const QString& metin);
// The combined text of a file: its 14 list values, then its parties' values, then its notes; empty values
// left out, joined by single spaces.
QString birlesik_metin(const DosyaListeSatiri& satir, const QStringList& taraflar, const QStringList& notlar);
// The first `n` characters (code points) of a text.
QString ilk_karakterler(const QString& metin, qsizetype n);

// One result card's texts.
struct AramaKarti {
    qint64 id = 0;
    QString baslik; // "📁 " + sorusturma_no (+ " (" + uzlastirma_no + ")")
    QString suc;    // "📋 " + the first 50 characters of suc (+ "..."); empty without suc
    bool acik = false;
    QString rozet() const { return acik ? QStringLiteral("AKTİF") : QStringLiteral("ARŞİV"); }
};
AramaKarti arama_karti(const DosyaListeSatiri& satir);

// The searched texts of every file of a mode, normalised once: built from the store's reads (on any
// thread), then searched as often as the user types.
struct AramaDizini {
    quint64 surum = 0;                // the store's data version the texts were read at
    QList<DosyaListeSatiri> dosyalar; // newest first
    QStringList metinler;             // the normalised combined text of each file

    static AramaDizini kur(QList<DosyaListeSatiri> dosyalar, const AramaMetinleri& metinler);
    // Reads the mode's files and texts from the store (two bound reads and the file list) and builds them.
    static AramaDizini oku(DBManager& depo, CalismaModu mod);
    // The first ten files (in list order) whose combined text holds the typed text; none for an empty one.
    QList<DosyaListeSatiri> eslesenler(const QString& yazilan) const;
};

// The live search of one page: the texts built last, read again when the store changed since.
class CanliArama {
public:
    static constexpr int EN_FAZLA_SONUC = 10;
    explicit CanliArama(CalismaModu mod) : mod_(mod) {}

    // Reads the store first when its texts are missing or older than the store, then searches.
    QList<DosyaListeSatiri> ara(DBManager& depo, const QString& yazilan);
    // The texts built last (none before the first), and whether they are as new as the store.
    const std::shared_ptr<const AramaDizini>& dizin() const { return dizin_; }
    bool guncel_mi(const DBManager& depo) const;
    void ayarla(std::shared_ptr<const AramaDizini> d) { dizin_ = std::move(d); }
    CalismaModu mod() const { return mod_; }

private:
    CalismaModu mod_;
    std::shared_ptr<const AramaDizini> dizin_;
};

// --- View state -------------------------------------------------------------------------------------------

class AnaSayfaModeli {
public:
    explicit AnaSayfaModeli(const ModTanimi& mod) : mod_(&mod) {}

    // What on_show does with its data.
    struct GosterimEylemi {
        bool pano = false;                       // close any view and show the dashboard
        bool yenile = false;                     // ask for a refresh pass 50 ms later
        bool odakla = false;                     // take the focus 100 ms later
        std::optional<AnaSayfaGorunumu> gorunum; // then open this view
    };
    GosterimEylemi on_show(const GecisVerisi& data);

    bool yuklendi() const { return yuklendi_; }
    bool arka_plan_basladi() const { return arka_plan_basladi_; }
    // The last view opened by a capsule or a list view (`_last_dashboard_view`); none before the first.
    std::optional<AnaSayfaGorunumu> son_gorunum() const { return son_gorunum_; }
    void gorunum_acildi(AnaSayfaGorunumu g) { son_gorunum_ = g; }
    // The view a detail page returns to: the last one, else "Açık".
    AnaSayfaGorunumu donus_gorunumu() const { return son_gorunum_.value_or(AnaSayfaGorunumu::Acik); }
    // The data that opens the detail page of file `id` from this page.
    DetayGecisVerisi detay_verisi(qint64 id) const;

    // One refresh pass at a time: false while one runs (the request is skipped).
    bool gecis_baslat();
    void gecis_bitti() { gecis_suruyor_ = false; }
    bool gecis_suruyor() const { return gecis_suruyor_; }
    // Whether the figures of a finished pass are written: always on the mediation page, only a change on
    // the conciliation page (kept as cache_stats).
    bool yazilsin_mi(const IstatistikSozlugu& s);
    const std::optional<IstatistikSozlugu>& cache_stats() const { return cache_stats_; }

    const ModTanimi& mod() const { return *mod_; }
    const AnaSayfaMetinleri& metinler() const { return ana_sayfa_metinleri(mod_->mod); }
    // "AÇIK DOSYA (Uzlaştırma)" and the like: the capsule's title with the mode.
    QString gorunum_basligi(AnaSayfaGorunumu g) const;

private:
    const ModTanimi* mod_;
    bool yuklendi_ = false;
    bool arka_plan_basladi_ = false;
    bool gecis_suruyor_ = false;
    std::optional<AnaSayfaGorunumu> son_gorunum_;
    std::optional<IstatistikSozlugu> cache_stats_;
};

} // namespace mirvelta
