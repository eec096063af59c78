/*
 * Holds the rules and the table model behind the case list of both modes. Two static definitions
 * carry the fixed differences, and free functions turn a filter into title and headings and a
 * store row into cell texts. In the model, on_show sets filter and headings, while
 * satirlari_ayarla replaces the rows, either with a whole list or with chosen positions in one. A
 * view's request goes through data() to satir_metni, which formats a row on first demand and keeps
 * the texts until the rows are replaced. Headings, widths and texts match by position alone, so a
 * column change must touch them all.
 */
#include "dosya_listesi_modeli.h"

#include "core/araclar/yasal_sure.h"

namespace mirvelta {

namespace {

// A deadline already passed: "3 gün geçti" for -3 days left.
QString gecen_gun_metni(int gun) {
    // Widened before the sign is turned, because negating the smallest int would overflow.
    return QString::number(-static_cast<qint64>(gun)) + QStringLiteral(" gün geçti");
}

// A column that is null in the store is shown as an empty cell.
QString metin(const Metin& m) {
    return m.value_or(QString());
}

bool uzlastirma(CalismaModu mod) {
    return mod == CalismaModu::Uzlastirma;
}

} // namespace

const DosyaListesiTanimi& dosya_listesi_tanimi(CalismaModu mod) {
    // Built on the first call and kept until the program ends, so the returned reference can be
    // held. The values are matched to the struct's fields by order alone: swapping two
    // neighbouring bools still compiles. The eight identifiers pair with the eight widths.
    static const DosyaListesiTanimi arabuluculuk{
        CalismaModu::Arabuluculuk,
        QStringLiteral("ARABULUCULUK DOSYALARIM"),
        {QStringLiteral("Sıra No"), QStringLiteral("Soruşturma"), QStringLiteral("Dosya No"),
         QStringLiteral("Arabuluculuk Türü"), QStringLiteral("Kalan Süre"), QStringLiteral("Sonuç"),
         QStringLiteral("Ücret"), QStringLiteral("Durum")},
        {70, 110, 140, 240, 100, 180, 110, 90},
        false,
        false,
        QStringLiteral("Dosya veya Taraf Ara..."),
        1,
        false,
        false,
        {{ListeEylemi::KlasorAc, QStringLiteral("📂 Klasörünü Aç")},
         {ListeEylemi::Ayrac, {}},
         {ListeEylemi::Detay, QStringLiteral("✏️ Detay / Düzenle")},
         {ListeEylemi::Ayrac, {}},
         {ListeEylemi::Sil, QStringLiteral("🗑️ Dosyayı ve Klasörü Sil"), true}},
        true,
        true,
        QStringLiteral("Silme işleminde hata: "),
    };
    // Seven columns and seven widths. The trailing underscore keeps the name apart from the helper
    // uzlastirma(), which it would otherwise hide here.
    static const DosyaListesiTanimi uzlastirma_{
        CalismaModu::Uzlastirma,
        QStringLiteral("DOSYALARIM"),
        {QStringLiteral("Sira"), QStringLiteral("Sorusturma"), QStringLiteral("Uzlastirma"),
         QStringLiteral("Suc"), QStringLiteral("Sonuc"), QStringLiteral("Tutar"), QStringLiteral("Durum")},
        {50, 130, 130, 250, 150, 100, 150},
        true,
        true,
        QStringLiteral("🔍 Dosya No, Taraf veya Suç Ara..."),
        2,
        true,
        true,
        {{ListeEylemi::KlasorAc, QStringLiteral("📂 Klasörü Aç")},
         {ListeEylemi::Ayrac, {}},
         {ListeEylemi::Sil, QStringLiteral("❌ Dosyayı Sil (Veritabanı + Arşiv)")}},
        false,
        false,
        QStringLiteral("Silme hatası: "),
    };
    return mod == CalismaModu::Arabuluculuk ? arabuluculuk : uzlastirma_;
}

QString liste_basligi(CalismaModu mod, const DosyaFiltresi& filtre) {
    // QString::toUpper is the language-independent mapping: "Açık" gives "AÇIK", "Hepsi" "HEPSI".
    const QString& f = filtre.deger;
    // Mediation has no special wording: the filter itself leads the title, so "Açık" gives "AÇIK -
    // ARABULUCULUK DOSYALARIM".
    if (!uzlastirma(mod)) {
        return f.toUpper() + QStringLiteral(" - ARABULUCULUK DOSYALARIM");
    }
    QString giris;
    if (f == DosyaFiltresi::BU_AY) {
        giris = QStringLiteral("BU AY GELENLER");
    } else if (f == DosyaFiltresi::ODEME_BEKLEYEN) {
        giris = QStringLiteral("ÖDEME BEKLEYENLER");
    } else if (f == DosyaFiltresi::HEPSI) {
        giris = QStringLiteral("TÜM DOSYALAR");
    } else if (f == DosyaFiltresi::UZLASMA_SAGLANDI) {
        giris = QStringLiteral("ANLAŞMA SAĞLANANLAR");
    } else if (f == DosyaFiltresi::UZLASMA_SAGLANMADI) {
        giris = QStringLiteral("ANLAŞMA SAĞLANMAYANLAR");
    } else {
        // A filter without wording of its own lands here: "Açık" gives "UZLAŞTIRMA - AÇIK
        // DOSYALAR".
        giris = f.toUpper() + QStringLiteral(" DOSYALAR");
    }
    return QStringLiteral("UZLAŞTIRMA - ") + giris;
}

QStringList sutun_basliklari(CalismaModu mod, const DosyaFiltresi& filtre) {
    if (!uzlastirma(mod)) {
        // The same eight headings for every filter, in the order in which satir_metinleri lists
        // the mediation texts.
        return {QStringLiteral("Sıra No"),         QStringLiteral("Büro No"),
                QStringLiteral("Arabuluculuk No"), QStringLiteral("Arabuluculuk Türü"),
                QStringLiteral("Kalan Süre"),      QStringLiteral("Sonuç"),
                QStringLiteral("Ücret"),           QStringLiteral("Durum")};
    }
    const QString& f = filtre.deger;
    // The heading of the fifth column follows the filter, whereas satir_metinleri chooses that
    // cell's content by the state of the row itself.
    const bool kalan =
        f == DosyaFiltresi::ACIK || f == DosyaFiltresi::BU_AY || f == DosyaFiltresi::ODEME_BEKLEYEN;
    return {QStringLiteral("Sira"),
            QStringLiteral("Soruşturma No"),
            QStringLiteral("Uzlaştırma No"),
            QStringLiteral("Suç Türü"),
            kalan ? QStringLiteral("Kalan Süre") : QStringLiteral("Dosya Sonucu"),
            QStringLiteral("Tutar"),
            f == DosyaFiltresi::KAPALI ? QStringLiteral("Kapanma Tarihi") : QStringLiteral("Durum")};
}

QStringList satir_metinleri(CalismaModu mod, const DosyaListeSatiri& s, const QDate& bugun) {
    const QString id = QString::number(s.id);
    if (!uzlastirma(mod)) {
        // A missing extension counts as 0 days. Mediation also passes the kind of mediation to the
        // deadline calculation; the conciliation branch passes an empty text there.
        const KalanSure k =
            kalan_sure_hesapla(metin(s.gorevlendirme_tarihi), s.ek_sure_1.value_or(0),
                               s.ek_sure_2.value_or(0), MOD_ARABULUCULUK, metin(s.arabulucu_turu), bugun);
        // One text for each mediation heading, in the same order. Day 0 is not yet late: 0 gives
        // "0 Gün", while -1 gives "1 gün geçti".
        return {id,
                metin(s.sorusturma_no),
                metin(s.uzlastirma_no),
                metin(s.arabulucu_turu),
                k.gun < 0 ? gecen_gun_metni(k.gun) : QString::number(k.gun) + QStringLiteral(" Gün"),
                metin(s.sonuc),
                metin(s.ucret_miktari),
                metin(s.ucret_durumu)};
    }
    QString sonuc;
    // An open file shows its days, 3 as "3 Gün Kaldı" and -3 as "3 gün geçti". Any other state
    // shows the stored result, with a fixed word when that is null or empty.
    if (s.durum == DosyaFiltresi::ACIK) {
        const KalanSure k = kalan_sure_hesapla(metin(s.gorevlendirme_tarihi), s.ek_sure_1.value_or(0),
                                               s.ek_sure_2.value_or(0), MOD_UZLASTIRMA, {}, bugun);
        sonuc = k.gun < 0 ? gecen_gun_metni(k.gun) : QString::number(k.gun) + QStringLiteral(" Gün Kaldı");
    } else {
        sonuc = metin(s.sonuc);
        if (sonuc.isEmpty()) {
            sonuc = QStringLiteral("Sonuçlanmış");
        }
    }
    // Only the closed state brings the closing date into the text; every other state reads "Açık".
    const QString durum = s.durum == DosyaFiltresi::KAPALI
                              ? QStringLiteral("Kapalı (") + metin(s.kapanma_tarihi) + QStringLiteral(")")
                              : QStringLiteral("Açık");
    // Seven texts for the seven conciliation headings. The amount column is a fixed dash and takes
    // nothing from the row.
    return {id,   metin(s.sorusturma_no), metin(s.uzlastirma_no), metin(s.suc), sonuc, QStringLiteral("-"),
            durum};
}

QString arama_terimi(CalismaModu mod, const QString& metin) {
    const QString terim = metin.trimmed();
    // Counted in characters as the user sees them (a letter outside the BMP is one).
    const qsizetype uzunluk = terim.toUcs4().size();
    // With the minimums 1 and 2, typing " a " searches for "a" in mediation but gives no search in
    // conciliation.
    return uzunluk >= dosya_listesi_tanimi(mod).arama_en_az ? terim : QString();
}

// --- The table model ----------------------------------------------------------------------------------

DosyaListesiModeli::DosyaListesiModeli(const ModTanimi& mod, QObject* parent)
    : QAbstractTableModel(parent), mod_(&mod), basliklar_(tanim().sutun_kimlikleri) {}

// The filter has to be read first, since the headings are made from it. The rows stay as they were
// until satirlari_ayarla is called.
void DosyaListesiModeli::on_show(const GecisVerisi& data) {
    filtre_ = dosya_filtresi_oku(data);
    basliklar_ = sutun_basliklari(mod_->mod, filtre_);
    // A mode has the same number of columns under every filter, so announcing changed headings is
    // enough and the model needs no reset.
    emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(basliklar_.size()) - 1);
}

// Rows, day and text slots change together between the begin and end of the reset, so a view does
// not see a half-replaced table. Dropping secim_ makes table rows and positions in kaynak_ the
// same again.
void DosyaListesiModeli::satirlari_ayarla(QList<DosyaListeSatiri> satirlar, const QDate& bugun) {
    beginResetModel();
    kaynak_ = std::move(satirlar);
    secim_.reset();
    secilenler_.reset();
    bugun_ = bugun;
    // One empty slot per row. rowCount() reads the size of this vector, so it must match the rows
    // shown.
    metinler_.assign(static_cast<std::size_t>(kaynak_.size()), std::nullopt);
    endResetModel();
}

// Each entry of `secim` must be a valid position in `kaynak`, as it is not checked here. With {4,
// 0} the table has two rows: source row 4, then source row 0.
void DosyaListesiModeli::satirlari_ayarla(QList<DosyaListeSatiri> kaynak, std::vector<int> secim,
                                          const QDate& bugun) {
    beginResetModel();
    kaynak_ = std::move(kaynak);
    secim_ = std::move(secim);
    secilenler_.reset();
    bugun_ = bugun;
    // Sized from the member, because the parameter `secim` has already been moved from.
    metinler_.assign(secim_->size(), std::nullopt);
    endResetModel();
}

// Without a selection this is the source list itself. With one, the chosen rows are copied on the
// first call and kept, so callers that need a single row do better with satir(). The reference
// holds until the next satirlari_ayarla.
const QList<DosyaListeSatiri>& DosyaListesiModeli::satirlar() const {
    if (!secim_) {
        return kaynak_;
    }
    if (!secilenler_) {
        QList<DosyaListeSatiri> l;
        l.reserve(static_cast<qsizetype>(secim_->size()));
        for (const int i : *secim_) {
            l.append(kaynak_.at(i));
        }
        secilenler_ = std::move(l);
    }
    return *secilenler_;
}

// Maps a table row through the selection, if there is one, to its source row. The caller must pass
// a row from 0 to rowCount() - 1.
const DosyaListeSatiri& DosyaListesiModeli::satir(int satir) const {
    return secim_ ? kaynak_.at(secim_->at(static_cast<std::size_t>(satir))) : kaynak_.at(satir);
}

const QStringList& DosyaListesiModeli::satir_metni(int satir) const {
    // A reference to the slot, so that the assignment below fills the cache and not a copy.
    std::optional<QStringList>& m = metinler_.at(static_cast<std::size_t>(satir));
    if (!m) {
        // The parameter hides the method of the same name, hence this->. The stored day is used,
        // so rows formatted later count from the same date as the first ones.
        m = satir_metinleri(mod_->mod, this->satir(satir), bugun_);
    }
    return *m;
}

int DosyaListesiModeli::rowCount(const QModelIndex& parent) const {
    // Cells have no children: a valid parent gets 0 here and in columnCount, as Qt expects of a
    // flat table.
    return parent.isValid() ? 0 : static_cast<int>(metinler_.size());
}

int DosyaListesiModeli::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(basliklar_.size());
}

QVariant DosyaListesiModeli::data(const QModelIndex& index, int role) const {
    // A row has as many texts as there are headings, so a column that passes this check can be
    // read with at() below.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= basliklar_.size()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return satir_metni(index.row()).at(index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    default:
        return {};
    }
}

QVariant DosyaListesiModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers get no value, which replaces the running numbers Qt would give by default.
    if (orientation != Qt::Horizontal || section < 0 || section >= basliklar_.size()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return basliklar_.at(section);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    }
    return {};
}

} // namespace mirvelta
