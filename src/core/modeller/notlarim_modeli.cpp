/*
 * Decides what the notes page shows and where its back button leads, and keeps the rows of its
 * table. The table model holds two lists: the cache of the last load and the visible rows taken
 * from it by the filter. yukle and filtrele both end in doldur, which rebuilds the visible rows,
 * while notu_cikar edits both lists in place. Row numbers given to satir and data count visible
 * rows, not cached ones.
 */
#include "notlarim_modeli.h"

namespace mirvelta {

NotlarGorunumu notlar_gorunumu(const GecisVerisi& veri) {
    NotlarGorunumu g;
    g.dosya_id = NotlarimGorunumu::oku(veri).dosya_id();
    g.baslik = g.dosya_id ? QStringLiteral("DOSYA NOTLARI (%1)").arg(*g.dosya_id) : QStringLiteral("TÜM NOTLARIM");
    return g;
}

bool not_eslesir(const NotSatiri& satir, const QString& arama) {
    if (arama.isEmpty()) {
        return true;
    }
    // A missing date or content joins as an empty text. Because the parts form one text, a search
    // can span them: date "01.02.2025" and content "Ara karar" match "2025 ara".
    const QString kaynak = QStringList{satir.tarih.value_or(QString()), satir.icerik.value_or(QString()),
                                       satir.dosya_id_veya_uzlastirma_no.toString()}
                               .join(QLatin1Char(' '))
                               .toLower();
    return kaynak.contains(arama.toLower());
}

std::pair<SayfaAnahtari, GecisVerisi> notlar_geri_donus(const GecisVerisi& son_kaynak, CalismaModu mod) {
    const ModTanimi& m = mod_tanimi(mod);
    if (const std::optional<qint64> id = NotlarimGorunumu::oku(son_kaynak).dosya_id()) {
        return {m.dosya_detay,
                DetayGecisVerisi(*id, m.ana_sayfa, ana_sayfa_gorunumu_verisi(AnaSayfaGorunumu::Acik)).veri()};
    }
    return {m.ana_sayfa, {}};
}

const QStringList& NotlarTabloModeli::basliklar() {
    static const QStringList b{QString(), QStringLiteral("📅 Tarih"), QStringLiteral("📂 Dosya / Ref"),
                               QStringLiteral("📝 Not İçeriği")};
    return b;
}

// One width per column, in the order of basliklar and of the switch in data; the three must change
// together.
const QList<int>& NotlarTabloModeli::genislikler() {
    static const QList<int> g{0, 120, 150, 600};
    return g;
}

void NotlarTabloModeli::yukle(QList<NotSatiri> satirlar, bool dosya_gorunumu) {
    onbellek_ = std::move(satirlar);
    dosya_gorunumu_ = dosya_gorunumu;
    // A new load drops the old filter, so every loaded row is visible until filtrele is called
    // again.
    arama_.clear();
    doldur();
}

void NotlarTabloModeli::filtrele(const QString& arama) {
    arama_ = arama;
    doldur();
}

void NotlarTabloModeli::notu_cikar(qint64 not_id) {
    const auto ayni = [not_id](const NotSatiri& n) { return n.id == not_id; };
    // The cache loses the note first, so a later filter cannot bring it back. A note hidden by the
    // current filter is in the cache only, and the loop below then finds nothing.
    onbellek_.removeIf(ayni);
    for (int i = 0; i < gorunen_.size(); ++i) {
        if (gorunen_.at(i).id == not_id) {
            // Removing the one row, instead of resetting the model, lets views keep their
            // selection and scroll position. The begin call must come before the list changes.
            beginRemoveRows({}, i, i);
            gorunen_.removeAt(i);
            endRemoveRows();
            return;
        }
    }
}

std::optional<NotSatiri> NotlarTabloModeli::satir(int sira) const {
    if (sira < 0 || sira >= gorunen_.size()) {
        return std::nullopt;
    }
    return gorunen_.at(sira);
}

// Refilters from the cache, not from the visible rows, so a shortened search text brings rows
// back. The reset invalidates the model indexes that views hold.
void NotlarTabloModeli::doldur() {
    beginResetModel();
    gorunen_.clear();
    for (const NotSatiri& n : onbellek_) {
        if (not_eslesir(n, arama_)) {
            gorunen_.append(n);
        }
    }
    endResetModel();
}

int NotlarTabloModeli::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(gorunen_.size());
}

int NotlarTabloModeli::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(basliklar().size());
}

QVariant NotlarTabloModeli::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= gorunen_.size()) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return int(index.column() == 3 ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) {
        return {};
    }
    const NotSatiri& n = gorunen_.at(index.row());
    switch (index.column()) {
    case 0:
        return n.id;
    case 1:
        return n.tarih.value_or(QString());
    case 2:
        // Only the shown text is replaced; not_eslesir still searches the stored reference, so
        // typing "Bu Dosya" does not match through this column.
        return dosya_gorunumu_ ? QStringLiteral("Bu Dosya") : n.dosya_id_veya_uzlastirma_no.toString();
    case 3:
        // One line in the table; the whole text shows in the note window and the tool tip.
        return role == Qt::ToolTipRole ? n.icerik.value_or(QString())
                                       : n.icerik.value_or(QString()).simplified();
    default:
        return {};
    }
}

QVariant NotlarTabloModeli::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= basliklar().size()) {
        return {};
    }
    return basliklar().at(section);
}

} // namespace mirvelta
