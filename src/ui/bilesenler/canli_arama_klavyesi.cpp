/*
 * Handles the key presses of the search field and its result widgets in one event filter, which
 * compares the receiver with alan_ to pick the rules. Count and position are asked from the
 * callbacks at each key, so no selection is stored here and the results may change between keys.
 * Returning true consumes the key; false leaves it to the widget.
 */
#include "canli_arama_klavyesi.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>

namespace mirvelta::ui {

namespace {

// Keys with Shift, Ctrl, Alt or Meta belong to the widget (selection in the field, the view's own moves).
bool yalin(const QKeyEvent* t) {
    // Enter on the numeric pad carries KeypadModifier, so that flag is masked out and the key
    // still counts as plain.
    return (t->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

CanliAramaKlavyesi::CanliAramaKlavyesi(QLineEdit* alan, Sonuclar sonuclar)
    : QObject(alan), alan_(alan), s_(std::move(sonuclar)) {
    alan_->installEventFilter(this);
}

void CanliAramaKlavyesi::izle(QWidget* w) {
    if (w != nullptr) {
        w->installEventFilter(this);
    }
}

bool CanliAramaKlavyesi::eventFilter(QObject* nesne, QEvent* olay) {
    if (olay->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* t = static_cast<QKeyEvent*>(olay);
    if (!yalin(t)) {
        return false;
    }
    const int sayi = s_.sayi ? s_.sayi() : 0;
    if (nesne == alan_) {
        if (t->key() == Qt::Key_Down && sayi > 0) {
            s_.sec(0);
            return true;
        }
        // With nothing to close, Escape is not consumed and goes on to the field.
        if (t->key() == Qt::Key_Escape && s_.kapat && (s_.gorunur ? s_.gorunur() : sayi > 0)) {
            s_.kapat();
            return true;
        }
        return false;
    }
    const int i = s_.secili ? s_.secili() : -1;
    // Covers both no focused result (-1) and a position beyond the present count.
    if (i < 0 || i >= sayi) {
        return false;
    }
    switch (t->key()) {
    case Qt::Key_Down:
        // On the last result, for example i = 2 of 3, nothing moves, but the key is still
        // consumed.
        if (i + 1 < sayi) {
            s_.sec(i + 1);
        }
        return true;
    case Qt::Key_Up:
        if (i == 0) {
            alan_->setFocus(Qt::OtherFocusReason);
        } else {
            s_.sec(i - 1);
        }
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        s_.ac(i);
        return true;
    case Qt::Key_Escape:
        alan_->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
}

CanliAramaKlavyesi* CanliAramaKlavyesi::tablo_icin(QLineEdit* alan, QAbstractItemView* tablo,
                                                   std::function<void(int)> ac) {
    Sonuclar s;
    s.sayi = [tablo] { return tablo->model() != nullptr ? tablo->model()->rowCount() : 0; };
    s.secili = [tablo] {
        // A table keeps its current row after losing the focus, so the row counts only while the
        // table has it.
        return tablo->hasFocus() && tablo->currentIndex().isValid() ? tablo->currentIndex().row() : -1;
    };
    // The filter passes only rows below sayi(), which is 0 without a model, so the model exists
    // here.
    s.sec = [tablo](int satir) {
        const QModelIndex i = tablo->model()->index(satir, 0);
        tablo->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
        tablo->scrollTo(i);
        tablo->setFocus(Qt::OtherFocusReason);
    };
    s.ac = std::move(ac);
    auto* k = new CanliAramaKlavyesi(alan, std::move(s));
    k->izle(tablo);
    return k;
}

} // namespace mirvelta::ui
