#pragma once
// Column widths of a table sized to their content: each column gets what its heading and its widest
// value need, and the room left over is shared out among the columns in
// proportion to that need, so no column is stretched alone and no value or heading is cut while there is
// room. When the table is narrower than the columns need, it scrolls sideways.
//
//   sutunlari_icerige_gore(tablo);   // once, after the model is set; follows its rows and size by itself

#include <QList>

class QTableView;

namespace mirvelta::ui {

void sutunlari_icerige_gore(QTableView* tablo);

// The widths the table's columns get now (also what the helper sets), for `alan` pixels of viewport.
void sutunlari_yerlestir(QTableView* tablo, int alan);

// Fixed widths of the 1920 x 1080 layout (scaled) as the least each column gets: the room beyond them is
// shared out in proportion, the last column taking what rounding left, so the columns fill the viewport.
// Columns before `ilk` (a hidden id column) are left as they are.
void sutunlari_orantili_dagit(QTableView* tablo, const QList<int>& genislikler, int ilk = 0);

} // namespace mirvelta::ui
