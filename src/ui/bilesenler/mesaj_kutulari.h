#pragma once
// The program's message boxes. Before the main window exists they are the system's own dialogs; once it
// is registered they are overlays covering the main window. The box of another window shows over that
// window: when `parent` lies in a tool window or pop-up (or, without one, while a window is modal over the
// main window) the card goes on a window of its own, a child of that window, centred on it and modal.
// Information boxes return at once; the yes-or-no box waits for the answer. Callable from any thread:
// a call from a worker is carried out on the interface thread (the worker's parent is not used there).
// A worker asking yes-or-no is blocked until the user answers, so the interface thread must never wait
// for a worker that may ask.

#include "core/sozluk/soru_turu.h"

#include <QString>

#include <functional>

class QWidget;

namespace mirvelta::ui {

void modern_showinfo(const QString& baslik, const QString& mesaj, QWidget* parent = nullptr);
void modern_showwarning(const QString& baslik, const QString& mesaj, QWidget* parent = nullptr);
void modern_showerror(const QString& baslik, const QString& mesaj, QWidget* parent = nullptr);
// The error box that waits until the user has closed it (on the interface thread; from a worker it is
// shown like modern_showerror). For what must be read before the program ends.
void modern_showerror_bekle(const QString& baslik, const QString& mesaj, QWidget* parent = nullptr);
bool modern_askyesno(const QString& baslik, const QString& mesaj, QWidget* parent = nullptr);
// A question whose yes destroys data (SoruTuru::Yikici) shows a red yes; the default answer stays no.
bool modern_askyesno(const QString& baslik, const QString& mesaj, QWidget* parent, SoruTuru tur);
// The same with the buttons' own texts (default "Evet" and "Hayır").
bool modern_askyesno(const QString& baslik, const QString& mesaj, QWidget* parent, const QString& evet_metni,
                     const QString& hayir_metni, SoruTuru tur = SoruTuru::Olagan);

// Registers (or, with nullptr, forgets) the main window the overlays cover. A destroyed main window is
// forgotten by itself. Interface thread only.
void ana_pencere_ayarla(QWidget* ana_pencere);
// The registered main window, or nullptr.
QWidget* ana_pencere();

// Runs `is` and catches anything it throws: the error is printed to the console and, when `hata_goster`,
// shown as "Hata". Every event handler of the program runs through this (or the application-wide guard).
void korumali(const std::function<void()>& is, const QString& baglam = {}, bool hata_goster = true);

} // namespace mirvelta::ui
