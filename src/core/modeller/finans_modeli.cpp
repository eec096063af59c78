/*
 * Presents the fee accounts of the files as a table and works out the net fee while an entry is
 * edited. finans_sutunlari sets the columns of a mode, and FinansModeli fills them from the loaded
 * rows, taking tag and colour from the balance left. The editing part reads the typed texts, holds
 * the last calculation in hesap_ and gives the net to be saved from it. Column definitions and
 * satir_metinleri agree by position only, so they have to be changed together.
 */
#include "finans_modeli.h"

namespace mirvelta {

// Decided by the balance alone, not by the state text: 0 and an overpaid -50 are both settled,
// 0.01 is still waiting.
FinansEtiketi finans_etiketi(const FinansSatiri& s) {
    return s.kalan <= 0 ? FinansEtiketi::Tamam : FinansEtiketi::Bekliyor;
}

QString finans_etiketi_adi(FinansEtiketi e) {
    return e == FinansEtiketi::Tamam ? QStringLiteral("tamam") : QStringLiteral("bekliyor");
}

const QList<FinansSutunu>& finans_sutunlari(CalismaModu mod) {
    const Qt::Alignment sol = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    // Both modes share four of the six columns; only the second and third are handed in. The
    // references it captures are used only while the two lists below are built.
    const auto tablo = [&](const FinansSutunu& ikinci, const FinansSutunu& ucuncu) {
        return QList<FinansSutunu>{
            {QStringLiteral("dosya_no"), QStringLiteral("Dosya No"), 140, sol},
            ikinci,
            ucuncu,
            {QStringLiteral("tahsil"), QStringLiteral("Tahsil Edilen"), 140, sag},
            {QStringLiteral("kalan"), QStringLiteral("KALAN BAKİYE"), 140, sag},
            {QStringLiteral("durum"), QStringLiteral("Durum"), 140, Qt::AlignCenter},
        };
    };
    // Both lists are built on the first call, whichever mode asks, and live until the program
    // ends, so the returned reference stays valid.
    static const QList<FinansSutunu> arb =
        tablo({QStringLiteral("taraf"), QStringLiteral("Taraf"), 220, sol},
              {QStringLiteral("anlasilan"), QStringLiteral("Anlaşılan Ücret"), 140, sag});
    static const QList<FinansSutunu> uzl =
        tablo({QStringLiteral("bassavcillik"), QStringLiteral("Başsavcılık"), 220, sol},
              {QStringLiteral("takdir_edilen"), QStringLiteral("Takdir Edilen Ücret"), 140, sag});
    return mod == CalismaModu::Arabuluculuk ? arb : uzl;
}

FinansModeli::FinansModeli(CalismaModu mod, QObject* parent) : QAbstractTableModel(parent), mod_(mod) {}

// Only the text colour changes, so the views are told to repaint the present rows and no reset is
// needed.
void FinansModeli::etiket_renkleri(const QColor& tamam, const QColor& bekliyor) {
    tamam_rengi_ = tamam;
    bekliyor_rengi_ = bekliyor;
    // Without rows there is no last cell: rowCount() - 1 would be -1 and the range invalid.
    if (!satirlar_.isEmpty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ForegroundRole});
    }
}

void FinansModeli::yukle(const QList<FinansSatiri>& satirlar) {
    beginResetModel();
    satirlar_ = satirlar;
    endResetModel();
}

// A row outside the table, such as -1 for no selection, gives no id instead of a failed access.
std::optional<qint64> FinansModeli::kimlik(int satir) const {
    if (satir < 0 || satir >= satirlar_.size()) {
        return std::nullopt;
    }
    return satirlar_.at(satir).id;
}

QStringList FinansModeli::satir_metinleri(int satir) const {
    QStringList l;
    if (satir < 0 || satir >= satirlar_.size()) {
        return l;
    }
    const FinansSatiri& s = satirlar_.at(satir);
    // Same order as finans_sutunlari. The second text depends on the mode; the third is
    // ucret_anlasilan in both, shown as agreed fee in mediation and as appraised fee in
    // conciliation.
    l << s.dosya_no << (mod_ == CalismaModu::Arabuluculuk ? s.taraf : s.bassavcillik)
      << para_bicimi(s.ucret_anlasilan) << para_bicimi(s.ucret_tahsil) << para_bicimi(s.kalan) << s.durum;
    return l;
}

int FinansModeli::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(satirlar_.size());
}

int FinansModeli::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(finans_sutunlari(mod_).size());
}

QVariant FinansModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= satirlar_.size() || index.column() >= columnCount()) {
        return {};
    }
    const FinansSatiri& s = satirlar_.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // The texts of the row are made anew for each cell asked for, so nothing cached can go
        // stale. value() gives an empty text for a column the list does not have.
        return satir_metinleri(index.row()).value(index.column());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(finans_sutunlari(mod_).at(index.column()).hiza);
    case Qt::ForegroundRole: {
        const QColor& r = finans_etiketi(s) == FinansEtiketi::Tamam ? tamam_rengi_ : bekliyor_rengi_;
        // Until etiket_renkleri has supplied a valid colour, an empty value leaves the choice to
        // the view.
        return r.isValid() ? QVariant(r) : QVariant();
    }
    // This role and the next ignore the column, so any cell of a row gives its tag and its id.
    case EtiketRolu:
        return static_cast<int>(finans_etiketi(s));
    case KimlikRolu:
        return s.id;
    default:
        return {};
    }
}

QVariant FinansModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return finans_sutunlari(mod_).at(section).baslik;
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(finans_sutunlari(mod_).at(section).hiza);
    }
    return {};
}

std::optional<double> tahsilat_tutari(const QString& metin) {
    // A blank field means no amount and is answered before the number reader sees it.
    if (metin.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return finans_tutari_oku(metin);
}

// Four lines with no line break after the last. `bicim` formats each number and `birim` follows
// each directly, so a unit that needs a space must bring it along.
QString net_ucret_satirlari(const NetUcret& n, QString (*bicim)(double), const QString& birim) {
    return QStringLiteral("Brüt: ") + bicim(n.brut) + birim + QLatin1Char('\n') + QStringLiteral("Stopaj (-): ") +
           bicim(n.stopaj) + birim + QLatin1Char('\n') + QStringLiteral("Damga (-): ") + bicim(n.damga) + birim +
           QLatin1Char('\n') + QStringLiteral("NET: ") + bicim(n.net) + birim;
}

QString FinansDuzenleme::mevcut_net_metni() const {
    return QStringLiteral("Mevcut Net: ") + para_bicimi(anlasilan_);
}

// Both texts must be readable. If either is not, the earlier result is dropped, so a net from
// former inputs cannot be saved for the new ones.
std::optional<NetUcret> FinansDuzenleme::hesapla(const QString& brut, const QString& oran) {
    const std::optional<double> g = finans_tutari_oku(brut);
    const std::optional<int> r = oran_oku(oran);
    if (!g || !r) {
        hesap_.reset();
    } else {
        hesap_ = net_ucret(*g, *r);
    }
    return hesap_;
}

QString FinansDuzenleme::sonuc_metni(const std::optional<NetUcret>& n) {
    // Without a result the error text takes the place of the four lines.
    return n ? net_ucret_satirlari(*n, &para_bicimi) : NET_UCRET_HATASI;
}

std::optional<double> FinansDuzenleme::kaydedilecek_net(const QString& brut, const QString& oran) {
    // A result already held is used as it is; the two texts are read only when there is none. If
    // they cannot be read either, hesap_ stays empty.
    if (!hesap_) {
        hesapla(brut, oran);
    }
    return tutulan_net();
}

} // namespace mirvelta
