#pragma once
// Shared by the store's benchmark and its crash test: a busy office filled through the store's own
// operations, and rounds that kill a process writing a large store (SIGKILL) at a random moment during
// its saves and then check the database file.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace mirvelta {
class DBManager;
}

namespace mirvelta::depo_sinamasi {

// Fills the store with `dosya` case files (half each mode), three parties and two notes per file and a
// meeting and an expense for every second file, with text of a Turkish office.
void ofis_doldur(DBManager& d, int dosya, std::uint32_t tohum);

// The child of a kill round: opens the store of the program folder (MIRVELTA_BASE_DIR), prints "H" once
// it is loaded, then adds case files numbered 1, 2, ... under the investigation number `etiket`, some
// with a party, and after every fifth one saves synchronously and prints "K <n>" (the file now holds
// 1 to n). Runs until it is killed.
int cocuk(const QString& etiket);

struct Sonuc {
    int tur = 0;
    int basarili = 0;
    qint64 en_cok_gecikme_ms = 0; // longest wait before a kill
    QStringList hatalar;
};

// `tur` rounds on the store in `klasor` (already holding a store): each round starts the child that
// `baslat(etiket)` names (program and arguments), kills it with SIGKILL after a random wait once it has
// begun writing, and checks that the file is readable and holds every case file of that round up to the
// last "K" line the child printed before it died.
Sonuc oldur(const QString& klasor, int tur, std::uint32_t tohum,
            const std::function<std::pair<QString, QStringList>(const QString& etiket)>& baslat);

} // namespace mirvelta::depo_sinamasi
