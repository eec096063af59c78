#pragma once
// The keyboard of a live search: a field whose results show as the user types, and those results.
//
//   Down in the field          the first result takes the focus
//   Up, Down in the results    the previous or next result; Up on the first goes back to the field
//   Enter (Return) on a result opens it
//   Escape on a result         back to the field, the results stay
//   Escape in the field        closes the results (when there are any)
//
// The results are described by callbacks, so cards laid over a page and the rows of a table share these
// rules. The object lives as long as its field.
//
//   auto* k = new CanliAramaKlavyesi(alan, {sayi, secili, sec, ac, kapat});
//   k->izle(kart);                              // every widget that can hold a result's focus
//   CanliAramaKlavyesi::tablo_icin(alan, tablo, [](int satir) { ... });

#include <QObject>

#include <functional>

class QAbstractItemView;
class QLineEdit;
class QWidget;

namespace mirvelta::ui {

class CanliAramaKlavyesi : public QObject {
public:
    struct Sonuclar {
        std::function<int()> sayi;     // how many results are shown (0: none)
        std::function<int()> secili;   // the result that has the keyboard focus, or -1
        std::function<void(int)> sec;  // gives result `i` the keyboard focus
        std::function<void(int)> ac;   // opens result `i`
        std::function<void()> kapat;   // closes the results; empty: Escape in the field does nothing
        std::function<bool()> gorunur; // whether anything is shown to close (a "no result" note too);
                                       // empty: whether there are results
    };

    CanliAramaKlavyesi(QLineEdit* alan, Sonuclar sonuclar);

    // Takes the keys of `w`, a widget that holds the focus of a result (or the view of all of them).
    void izle(QWidget* w);

    // The rules for the rows of `tablo` (its current row is the chosen result): `ac` opens a row.
    static CanliAramaKlavyesi* tablo_icin(QLineEdit* alan, QAbstractItemView* tablo, std::function<void(int)> ac);

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    QLineEdit* alan_;
    Sonuclar s_;
};

} // namespace mirvelta::ui
