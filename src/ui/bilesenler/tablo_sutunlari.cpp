/*
 * Shares a table's viewport width out among its columns, either by what their content needs or by
 * given layout widths. For the content-based way a watcher object, owned by the table, listens to
 * the model, the viewport and the heading and calls sutunlari_yerlestir() again when one of them
 * changes. The proportional way is a single pass with no watcher, so a later resize needs another
 * call.
 */
#include "tablo_sutunlari.h"

#include "olcekleme.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace mirvelta::ui {

namespace {

// Property that marks a table as already having its watcher, so a second call does not add another
// one.
const char* IZLENIYOR = "mirvelta_sutunlar_izleniyor";

// Follows the table: a new size or new rows lay the columns out again, once per turn of the event loop.
class SutunIzleyici : public QObject {
public:
    explicit SutunIzleyici(QTableView* tablo) : QObject(tablo), tablo_(tablo) {
        tablo->viewport()->installEventFilter(this);
        // The heading's font and style come with its polish: its needs may change after the first layout.
        tablo->horizontalHeader()->installEventFilter(this);
        tablo->installEventFilter(this);
        zaman_.setSingleShot(true);
        // Zero delay: the timer fires when control is back in the event loop. Inserting 500 rows
        // one by one restarts it 500 times but lays the columns out once.
        zaman_.setInterval(0);
        connect(&zaman_, &QTimer::timeout, this, [this] {
            if (tablo_ != nullptr) {
                sutunlari_yerlestir(tablo_, tablo_->viewport()->width());
            }
        });
        model_bagla();
    }
    void model_bagla() {
        QAbstractItemModel* m = tablo_->model();
        // The same model is not connected twice, since this runs again at every resize of the
        // viewport.
        if (m == nullptr || m == model_) {
            return;
        }
        model_ = m;
        connect(m, &QAbstractItemModel::modelReset, this, [this] { zaman_.start(); });
        connect(m, &QAbstractItemModel::layoutChanged, this, [this] { zaman_.start(); });
        connect(m, &QAbstractItemModel::rowsInserted, this, [this] { zaman_.start(); });
        connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { zaman_.start(); });
        connect(m, &QAbstractItemModel::dataChanged, this, [this] { zaman_.start(); });
        connect(m, &QAbstractItemModel::headerDataChanged, this, [this] { zaman_.start(); });
    }

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override {
        if (tablo_ == nullptr) {
            return QObject::eventFilter(nesne, olay);
        }
        if (nesne == tablo_->viewport() && olay->type() == QEvent::Resize) {
            // A model set after the watcher was made is picked up here.
            model_bagla();
            sutunlari_yerlestir(tablo_, tablo_->viewport()->width());
        } else if (nesne != tablo_->viewport()) {
            switch (olay->type()) {
            case QEvent::Show:
            case QEvent::Polish:
            case QEvent::FontChange:
            case QEvent::StyleChange:
                zaman_.start();
                break;
            default:
                break;
            }
        }
        return QObject::eventFilter(nesne, olay);
    }

private:
    QPointer<QTableView> tablo_;
    QPointer<QAbstractItemModel> model_;
    QTimer zaman_;
};

} // namespace

void sutunlari_yerlestir(QTableView* tablo, int alan) {
    QAbstractItemModel* m = tablo->model();
    QHeaderView* baslik = tablo->horizontalHeader();
    if (m == nullptr || baslik == nullptr) {
        return;
    }
    const int n = m->columnCount();
    QList<int> gereken;
    int toplam = 0;
    for (int c = 0; c < n; ++c) {
        int g = 0;
        if (!tablo->isColumnHidden(c)) {
            // The call goes through the base class because QTableView declares its override
            // protected; the table's own version still runs. A hidden column keeps a need of 0 and
            // is skipped below.
            g = std::max(baslik->sectionSizeHint(c), static_cast<const QAbstractItemView*>(tablo)->sizeHintForColumn(c));
        }
        gereken << g;
        toplam += g;
    }
    if (toplam <= 0) {
        return;
    }
    // Needs of 100, 100 and 100 in 400 pixels leave 100 to share: the first two get 133 each and
    // the last 134. In 250 pixels nothing is left, and each column keeps its 100.
    const int bos = std::max(0, alan - toplam);
    int verilen = 0;
    int son = -1;
    for (int c = 0; c < n; ++c) {
        if (gereken.at(c) > 0) {
            son = c;
        }
    }
    for (int c = 0; c < n; ++c) {
        if (gereken.at(c) <= 0) {
            continue;
        }
        // The last shown column takes what rounding left, so the columns fill the width exactly.
        const int g = c == son ? gereken.at(c) + (bos - verilen)
                               : gereken.at(c) + static_cast<int>(qint64(bos) * gereken.at(c) / toplam);
        if (c != son) {
            verilen += g - gereken.at(c);
        }
        tablo->setColumnWidth(c, g);
    }
}

void sutunlari_icerige_gore(QTableView* tablo) {
    if (tablo == nullptr || tablo->property(IZLENIYOR).toBool()) {
        return;
    }
    tablo->setProperty(IZLENIYOR, true);
    QHeaderView* baslik = tablo->horizontalHeader();
    baslik->setStretchLastSection(false);
    // In this mode the user can drag a column, but the next layout overwrites that width.
    baslik->setSectionResizeMode(QHeaderView::Interactive);
    new SutunIzleyici(tablo);
    sutunlari_yerlestir(tablo, tablo->viewport()->width());
}

void sutunlari_orantili_dagit(QTableView* tablo, const QList<int>& genislikler, int ilk) {
    int toplam = 0;
    for (const int g : genislikler) {
        toplam += olc(g);
    }
    if (toplam <= 0) {
        return;
    }
    // Never below the scaled sum: widths 100 and 300 at factor 1 become 150 and 450 in a viewport
    // of 600, and stay 100 and 300 in one of 300.
    const int alan = std::max(toplam, tablo->viewport()->width());
    int verilen = 0;
    for (int i = ilk; i < genislikler.size(); ++i) {
        const int g = i + 1 == genislikler.size()
                          ? alan - verilen
                          : static_cast<int>(qint64(olc(genislikler.at(i))) * alan / toplam);
        tablo->setColumnWidth(i, g);
        verilen += g;
    }
}

} // namespace mirvelta::ui
