#pragma once
// The program's Drive settings pointed at a TestDriveSunucusu (header only: the peers library itself does
// not use the program's code).

#include "core/drive/drive_uploader.h"
#include "drive_sunucusu.h"

namespace mirvelta::test {

// A desktop client in the service's form; the peer expects exactly these.
inline const QString DRIVE_TEST_KIMLIGI =
    QStringLiteral("123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com");
inline const QString DRIVE_TEST_SIRRI = QStringLiteral("GOCSPX-gizli-istemci-sirri-0123456789");

// Every address at the peer, its CA trusted, generous time-outs.
inline DriveAyarlari drive_test_ayarlari(const TestDriveSunucusu& peer, const QString& ca_dosyasi,
                                         const QString& sir = DRIVE_TEST_SIRRI) {
    DriveAyarlari a;
    a.api_adresi = peer.adres();
    a.yetki_adresi = peer.yetki_adresi();
    a.token_adresi = peer.token_adresi();
    a.istemci_kimligi = DRIVE_TEST_KIMLIGI;
    a.istemci_sirri = sir;
    a.ca_dosyasi = ca_dosyasi;
    a.istek_suresi = std::chrono::milliseconds(20'000);
    a.oturum_acma_suresi = std::chrono::milliseconds(20'000);
    return a;
}

} // namespace mirvelta::test
