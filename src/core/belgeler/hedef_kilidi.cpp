/*
 * Keeps requests for one target apart with a process-wide set of held keys. The constructor waits
 * until its key is absent and then inserts it; the destructor erases it and wakes the waiters. A
 * thread that already holds a target must not lock it again, as it would wait for itself.
 */
#include "hedef_kilidi.h"

#include <QDir>
#include <QFileInfo>

#include <condition_variable>
#include <mutex>
#include <set>

namespace mirvelta::belgeler {

namespace {

struct Kilitler {
    std::mutex kilit;
    std::condition_variable serbest;
    std::set<QString> tutulan;
};

Kilitler& kilitler() {
    static Kilitler k;
    return k;
}

} // namespace

QString HedefKilidi::anahtar(const QString& hedef_yolu) {
    const QFileInfo bilgi(QDir::cleanPath(QFileInfo(hedef_yolu).absoluteFilePath()));
    const QString ad = bilgi.fileName();
    // A dot at the very start is no extension: "a.b.pdf" gives "a.b", while ".pdf" stays whole.
    const qsizetype nokta = ad.lastIndexOf(QLatin1Char('.'));
    const QString kok = nokta > 0 ? ad.left(nokta) : ad;
    QString k = QDir(bilgi.path()).filePath(kok);
#ifdef _WIN32
    k = k.toLower();
#endif
    return k;
}

HedefKilidi::HedefKilidi(const QString& hedef_yolu) : anahtar_(anahtar(hedef_yolu)) {
    Kilitler& k = kilitler();
    std::unique_lock<std::mutex> kilit(k.kilit);
    k.serbest.wait(kilit, [&] { return k.tutulan.count(anahtar_) == 0; });
    k.tutulan.insert(anahtar_);
}

HedefKilidi::~HedefKilidi() {
    Kilitler& k = kilitler();
    {
        std::lock_guard<std::mutex> kilit(k.kilit);
        k.tutulan.erase(anahtar_);
    }
    // Waiters for different targets share one condition, so waking a single one could miss the
    // right one.
    k.serbest.notify_all();
}

bool HedefKilidi::tutuluyor_mu(const QString& hedef_yolu) {
    Kilitler& k = kilitler();
    std::lock_guard<std::mutex> kilit(k.kilit);
    return k.tutulan.count(anahtar(hedef_yolu)) != 0;
}

} // namespace mirvelta::belgeler
