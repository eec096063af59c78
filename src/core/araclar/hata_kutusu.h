#pragma once
// The error box of the core library's services (archive folders, the AI client): the interface points
// it at its own error box once (modern_showerror, callable from any thread); until then, or when it is
// empty, a message goes to the console only.

#include <QString>

#include <functional>

namespace mirvelta {

using HataGosterici = std::function<void(const QString& baslik, const QString& mesaj)>;

void hata_kutusu_ayarla(HataGosterici gosterici);
// Shows the box (any thread; returns at once when the box does).
void hata_kutusu_goster(const QString& baslik, const QString& mesaj);

} // namespace mirvelta
