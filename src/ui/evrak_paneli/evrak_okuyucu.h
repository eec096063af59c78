#pragma once
// What a document panel may read of the detail page that hosts it: the read snapshot of the shown case
// file (taken on the interface thread when a document is asked for) and a signal when the shown file
// changes. A panel never holds the page itself.

#include "core/belgeler/evrak_okuma_verisi.h"

#include <QObject>

#include <functional>
#include <optional>

namespace mirvelta::ui {

class EvrakOkuyucu : public QObject {
    Q_OBJECT
public:
    // `oku` gives the snapshot, or no value while no file of the page's mode is shown.
    EvrakOkuyucu(std::function<std::optional<EvrakOkumaVerisi>()> oku, QObject* parent)
        : QObject(parent), oku_(std::move(oku)) {}

    std::optional<EvrakOkumaVerisi> evrak_verisi() const { return oku_ ? oku_() : std::nullopt; }

signals:
    // The page shows another file, or none any more.
    void gosterilen_dosya_degisti();

private:
    std::function<std::optional<EvrakOkumaVerisi>()> oku_;
};

} // namespace mirvelta::ui
