#pragma once
// The rules of the main window's header that need no window: the announcement list and the ticker's entries,
// layout and step, the resize debounce, the choice of due note reminders, the once-per-run start of the chat
// asdiraret and the placement of the chat window beside its floating button.

#include "core/veritabani/satirlar.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace mirvelta {

// One announcement: a text, or a record with its kind and its text.
struct DuyuruOgesi {
    bool kayit = false;
    QString tur; // records: "ozel" for a special notice, any other value a general one ("genel" when missing)
    QString metin; // empty for a record without a non-empty text field

    bool operator==(const DuyuruOgesi&) const = default;
};

// The announcement list from the feed's JSON: a list, or one value counted as a list of that one item. Texts
// and records are taken; other values (numbers, nested lists) are skipped. No value when it is not JSON.
std::optional<QList<DuyuruOgesi>> duyurulari_oku(const QByteArray& json);

// What colours an entry of the ticker.
enum class DuyuruRengi { Ozel, Genel, Aktif, Notr };

struct DuyuruGirdisi {
    QString metin;
    DuyuruRengi renk = DuyuruRengi::Genel;
    bool operator==(const DuyuruGirdisi&) const = default;
};

// The ticker's entries for the list. No list (the feed never answered) gives the neutral line
// "📢 Duyuru bulunamadı"; a list with no usable entry the green "…SUNUCU BAĞLANTISI KURULDU…" line.
QList<DuyuruGirdisi> duyuru_girdileri(const std::optional<QList<DuyuruOgesi>>& duyuru);

// One entry on the ticker: its left edge and measured width in pixels.
struct KayanOge {
    double x = 0;
    double genislik = 0;
    double sag() const { return x + genislik; }
};

namespace kayan_yazi {
inline constexpr double ADIM = 2;       // pixels per step
inline constexpr double ARALIK = 100;   // between two entries
inline constexpr double BASLANGIC = 50; // the first entry starts this far right of the width
inline constexpr int DAR_SINIR = 100;   // a narrower bar is laid out as EN_GENIS
inline constexpr int EN_GENIS = 1200;
inline constexpr int BOYUT_ESIGI = 5;       // a width change smaller than this is ignored
inline constexpr double HARF_GENISLIGI = 8; // when an entry cannot be measured
} // namespace kayan_yazi

// Lays the entries out for a bar `genislik` wide; `olc` gives an entry's drawn width (a value of 0 or less
// counts as not measured: 8 pixels per character).
QList<KayanOge> kayan_yazi_yerlesimi(const QList<DuyuruGirdisi>& girdiler, int genislik,
                                     const std::function<double(const QString&)>& olc);

// One animation step: every entry 2 pixels left; an entry that left on the left goes 100 pixels behind the
// rightmost right edge.
void kayan_yazi_adimi(QList<KayanOge>& ogeler);

// The resize debounce of the ticker: whether a size change restarts the ticker (freeze now, reload later).
class BoyutIzleyici {
public:
    // `gizli`: the main window is minimised or hidden (the change is ignored).
    bool degisti(int genislik, bool gizli);
    std::optional<int> son_genislik() const { return son_; }

private:
    std::optional<int> son_;
};

// The due reminders not shown yet in this run; their ids are added to `gosterilen`.
QList<HatirlatmaSatiri> yeni_hatirlatmalar(const QList<HatirlatmaSatiri>& vadeli, QSet<qint64>& gosterilen);
// The text of the reminder box for the notes.
QString hatirlatma_metni(const QList<HatirlatmaSatiri>& notlar);

// Runs a start once per run: a start that throws counts as not done, and the next call tries again.
class TekSeferlikBaslatma {
public:
    // False when it had already succeeded or the start failed (console line "Adirare başlatma hatası: ").
    bool baslat(const std::function<void()>& adimlar);
    bool baslatildi() const { return baslatildi_; }

private:
    bool baslatildi_ = false;
    bool calisiyor_ = false;
};

// The chat window's top-left corner for a button at `buton` (screen position) and a window of size `pencere`.
QPoint sohbet_konumu(QPoint buton, QSize pencere);
// The button image's size: within 80 by 80 keeping its proportions; a smaller image keeps its size.
QSize buton_boyutu(QSize resim);

} // namespace mirvelta
