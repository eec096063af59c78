#pragma once
// What a document builder running as a background job asks of its panel, carried out on the interface
// thread and waited for (arayuzde_sor): the page's values, the boxes, the busy cursor and any prompt.
// Each call does its work only while the panel still exists; once the panel is gone, or the program is
// closing, it answers as if closed (no value, "no", nothing shown), so a builder never blocks the
// closing and never touches a widget that is gone.
//
//   PanelSorulari s(panel);
//   std::optional<QString> bicim = s.sor<QString>([](EvrakPaneli* p) { return format_sor(p); });
//   s.uyari("Uyarı", "…");   // returns once the overlay is shown

#include "evrak_okuyucu.h"
#include "evrak_paneli.h"
#include "ui/bilesenler/mesaj_kutulari.h"
#include "ui/sayfa/arka_is.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace mirvelta::ui {

class PanelSorulari {
public:
    explicit PanelSorulari(EvrakPaneli* panel) : panel_(panel) {}

    // Runs `is` with the panel on the interface thread; no value when the panel is gone or `is` gave none.
    template <typename T> std::optional<T> sor(std::function<std::optional<T>(EvrakPaneli*)> is) const {
        const QPointer<EvrakPaneli> p = panel_;
        return arayuzde_sor<T>([p, is = std::move(is)]() -> std::optional<T> {
            if (!p) {
                return std::nullopt;
            }
            return is(p.data());
        });
    }

    std::optional<EvrakOkumaVerisi> sayfa_verisi() const {
        return sor<EvrakOkumaVerisi>([](EvrakPaneli* p) -> std::optional<EvrakOkumaVerisi> {
            return p->okuyucu ? p->okuyucu->evrak_verisi() : std::nullopt;
        });
    }
    void uyari(const QString& baslik, const QString& metin) const {
        sor<bool>([baslik, metin](EvrakPaneli* p) -> std::optional<bool> {
            modern_showwarning(baslik, metin, p);
            return true;
        });
    }
    void hata(const QString& baslik, const QString& metin) const {
        sor<bool>([baslik, metin](EvrakPaneli* p) -> std::optional<bool> {
            modern_showerror(baslik, metin, p);
            return true;
        });
    }
    bool soru(const QString& baslik, const QString& metin) const {
        return sor<bool>([baslik, metin](EvrakPaneli* p) -> std::optional<bool> {
                   return modern_askyesno(baslik, metin, p);
               })
            .value_or(false);
    }
    void mesgul(bool acik) const {
        sor<bool>([acik](EvrakPaneli* p) -> std::optional<bool> {
            if (acik) {
                p->mesgul_basla();
            } else {
                p->mesgul_bitti();
            }
            return true;
        });
    }

private:
    QPointer<EvrakPaneli> panel_;
};

} // namespace mirvelta::ui
