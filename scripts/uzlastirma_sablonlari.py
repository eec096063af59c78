#!/usr/bin/env python3
"""Writes the 14 Word templates of the conciliation documents into resources/SABLONLAR/UZLASTIRMA.

Each template is a small, complete .docx (content types, relationships, styles, settings, a footer with
the page number and the document body) in Times New Roman 12. The placeholders stand in their own runs in
Times New Roman 12 as well. The archives are written with fixed member dates, so running the script again
gives the same bytes.

    python3 scripts/uzlastirma_sablonlari.py            # writes the templates
    python3 scripts/uzlastirma_sablonlari.py --denetle  # checks that every dictionary key is used
"""

import os
import re
import sys
import zipfile
from xml.sax.saxutils import escape

KLASOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "SABLONLAR", "UZLASTIRMA")

# The placeholder dictionary of the conciliation documents, in its order.
ANAHTARLAR = [
    "GOREV_TARIHI", "TARIH", "RAPOR_YERI", "KONU", "SONUC", "DOSYA_SONUCU", "UZL_TCKN", "UZL_IBAN", "IBAN",
    "UZL_BANKA", "MASRAF_TOPLAMI", "MASRAF_DETAYLARI", "TARAF_SAYISI", "TARAF_SAYISI_ARTI_BIR",
    "TARAFLAR_KIMLIK_BLOK", "GORUSME_ICERIK_BLOK", "KABUL_BEYANLARI_BLOK", "IMZA_BLOK", "TOPLU_TARAF_LISTESI",
    "EDIM_KONUSU", "EDIM_DETAY_BLOK", "SAGLANMA_TURU", "KISMI_SONUC_METNI", "KISMI_EDIM_KONUSU",
    "KISMI_EDIM_DETAY", "BASSAVCILIK", "SORUSTURMA_NO", "UZLASTIRMA_NO", "SUC", "UZLASTIRMACI", "UZL_AD_SOYAD",
    "SICIL", "UZL_SICIL", "UZL_TEL", "UZL_ADRES", "TALIMAT_SAVCILIGI", "SEGBIS_TARIH_SAAT",
    "UZLASTIRMACI_IMZA_PANELI", "UZLASTIRMACI_IMZA_PANELI_ISLAK", "TARAF_TURU", "AD_SOYAD", "TCKN", "BABA_ADI",
    "ANNE_ADI", "DOGUM_TARIHI", "ADRES", "TELEFON", "VEKIL_VELI_VASI", "ALICI_SIFAT", "KARSI_TARAF_SIFAT",
    "KARSI_TARAF_ISIMLER", "TEBLIGAT_SERHI",
]

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
TARIH = (2024, 1, 1, 0, 0, 0)

# Paragraph kinds: (alignment, left indent, first-line indent, space after, tab stops) in twips.
ETIKET_SEKMESI = 2835  # 5 cm: the colons of the label lines stand one under the other
TURLER = {
    "normal": ("both", 0, 0, 120, []),
    "paragraf": ("both", 0, 709, 120, []),
    "orta": ("center", 0, 0, 0, []),
    "baslik": ("center", 0, 0, 240, []),
    "etiket": ("left", 0, 0, 0, [ETIKET_SEKMESI]),
    "sag": ("right", 0, 0, 120, []),
    "bolum": ("left", 0, 0, 120, []),
    "madde": ("both", 709, 0, 40, []),
    "bos": ("left", 0, 0, 0, []),
}


def run(metin, kalin=False, alti_cizili=False):
    ozellik = ('<w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:eastAsia="Times New Roman" '
               'w:cs="Times New Roman"/>')
    if kalin:
        ozellik += "<w:b/><w:bCs/>"
    ozellik += '<w:sz w:val="24"/><w:szCs w:val="24"/>'
    if alti_cizili:
        ozellik += '<w:u w:val="single"/>'
    parcalar = []
    for i, satir in enumerate(metin.split("\t")):
        if i:
            parcalar.append("<w:tab/>")
        if satir:
            parcalar.append('<w:t xml:space="preserve">%s</w:t>' % escape(satir))
    return "<w:r><w:rPr>%s</w:rPr>%s</w:r>" % (ozellik, "".join(parcalar))


def paragraf(tur, *parcalar, kalin=False):
    """One paragraph; a part is a text or a (text, bold) pair. Placeholders get a run of their own.

    A bold centred paragraph takes the bold heading style, so it stays bold once filled (the filler writes
    its runs without bold of their own)."""
    hiza, sol, ilk, sonra, sekmeler = TURLER[tur]
    ozellik = '<w:pStyle w:val="UzlBaslik"/>' if kalin and tur in ("orta", "baslik") else ""
    if sekmeler:
        ozellik += "<w:tabs>%s</w:tabs>" % "".join('<w:tab w:val="left" w:pos="%d"/>' % s for s in sekmeler)
    ozellik += '<w:spacing w:before="0" w:after="%d"/>' % sonra
    if sol or ilk:
        ozellik += '<w:ind w:left="%d" w:firstLine="%d"/>' % (sol, ilk)
    ozellik += '<w:jc w:val="%s"/>' % hiza
    runlar = []
    for parca in parcalar:
        metin, k = (parca, kalin) if isinstance(parca, str) else parca
        for kisim in re.split(r"(\{[A-Z_]+\})", metin):
            if kisim:
                runlar.append(run(kisim, kalin=k and not kisim.startswith("{")))
    return "<w:p><w:pPr>%s</w:pPr>%s</w:p>" % (ozellik, "".join(runlar))


def bos():
    return paragraf("bos")


def etiket(ad, deger):
    # Plain labels: a filled line is written as plain text anyway (reports set their own bold labels).
    return paragraf("etiket", ad + "\t: " + deger)


def belge(govde):
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<w:document xmlns:w="%s" xmlns:r="%s"><w:body>%s'
            '<w:sectPr><w:footerReference w:type="default" r:id="rId3"/>'
            '<w:pgSz w:w="11906" w:h="16838"/>'
            '<w:pgMar w:top="851" w:right="1134" w:bottom="851" w:left="1418" w:header="709" w:footer="567" '
            'w:gutter="0"/></w:sectPr></w:body></w:document>' % (W, R, "".join(govde)))


ICERIK_TURLERI = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/><Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/><Override PartName="/word/settings.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml"/><Override PartName="/word/footer1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml"/><Override PartName="/docProps/core.xml" ContentType="application/vnd.openxmlformats-package.core-properties+xml"/><Override PartName="/docProps/app.xml" ContentType="application/vnd.openxmlformats-officedocument.extended-properties+xml"/></Types>"""

ILISKILER = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties" Target="docProps/core.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties" Target="docProps/app.xml"/></Relationships>"""

BELGE_ILISKILERI = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/settings" Target="settings.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer" Target="footer1.xml"/></Relationships>"""

STILLER = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:styles xmlns:w="%s"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:eastAsia="Times New Roman" w:cs="Times New Roman"/><w:sz w:val="24"/><w:szCs w:val="24"/><w:lang w:val="tr-TR" w:eastAsia="tr-TR" w:bidi="ar-SA"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after="0" w:line="264" w:lineRule="auto"/></w:pPr></w:pPrDefault></w:docDefaults><w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/><w:qFormat/></w:style><w:style w:type="paragraph" w:customStyle="1" w:styleId="UzlBaslik"><w:name w:val="Uzlastirma Baslik"/><w:basedOn w:val="Normal"/><w:qFormat/><w:pPr><w:jc w:val="center"/></w:pPr><w:rPr><w:b/><w:bCs/></w:rPr></w:style><w:style w:type="paragraph" w:styleId="Footer"><w:name w:val="footer"/><w:basedOn w:val="Normal"/><w:rPr><w:sz w:val="18"/><w:szCs w:val="18"/></w:rPr></w:style><w:style w:type="character" w:default="1" w:styleId="DefaultParagraphFont"><w:name w:val="Default Paragraph Font"/><w:uiPriority w:val="1"/><w:semiHidden/></w:style></w:styles>""" % W

AYARLAR = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:settings xmlns:w="%s"><w:defaultTabStop w:val="709"/><w:characterSpacingControl w:val="doNotCompress"/><w:compat><w:compatSetting w:name="compatibilityMode" w:uri="http://schemas.microsoft.com/office/word" w:val="15"/></w:compat></w:settings>""" % W

ALTBILGI = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:ftr xmlns:w="%s"><w:p><w:pPr><w:pStyle w:val="Footer"/><w:jc w:val="center"/></w:pPr><w:r><w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/><w:sz w:val="18"/></w:rPr><w:t xml:space="preserve">Sayfa </w:t></w:r><w:r><w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/><w:sz w:val="18"/></w:rPr><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/><w:sz w:val="18"/></w:rPr><w:instrText xml:space="preserve"> PAGE </w:instrText></w:r><w:r><w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/><w:sz w:val="18"/></w:rPr><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/><w:sz w:val="18"/></w:rPr><w:t>1</w:t></w:r><w:r><w:rPr><w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:cs="Times New Roman"/><w:sz w:val="18"/></w:rPr><w:fldChar w:fldCharType="end"/></w:r></w:p></w:ftr>""" % W


def ozellikler(baslik):
    core = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" '
            'xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:dcterms="http://purl.org/dc/terms/" '
            'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"><dc:title>%s</dc:title>'
            '<dc:language>tr-TR</dc:language></cp:coreProperties>' % escape(baslik))
    app = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
           '<Properties xmlns="http://schemas.openxmlformats.org/officeDocument/2006/extended-properties">'
           '<Application>Mirvelta</Application></Properties>')
    return core, app


def yaz(ad, baslik, govde):
    yol = os.path.join(KLASOR, ad)
    core, app = ozellikler(baslik)
    uyeler = [
        ("[Content_Types].xml", ICERIK_TURLERI),
        ("_rels/.rels", ILISKILER),
        ("word/document.xml", belge(govde)),
        ("word/_rels/document.xml.rels", BELGE_ILISKILERI),
        ("word/styles.xml", STILLER),
        ("word/settings.xml", AYARLAR),
        ("word/footer1.xml", ALTBILGI),
        ("docProps/core.xml", core),
        ("docProps/app.xml", app),
    ]
    with zipfile.ZipFile(yol, "w", zipfile.ZIP_DEFLATED) as z:
        for uye, icerik in uyeler:
            bilgi = zipfile.ZipInfo(uye, TARIH)
            bilgi.compress_type = zipfile.ZIP_DEFLATED
            bilgi.external_attr = 0o644 << 16
            z.writestr(bilgi, icerik.encode("utf-8"))
    return yol


# --- The parts the documents share ----------------------------------------------------------------

def buro_basligi():
    return [paragraf("orta", "T.C.", kalin=True), paragraf("orta", "{BASSAVCILIK}", kalin=True),
            paragraf("orta", "UZLAŞTIRMA BÜROSUNA", kalin=True), bos()]


def dosya_bilgileri(konu):
    return [etiket("Soruşturma No", "{SORUSTURMA_NO}"), etiket("Uzlaştırma No", "{UZLASTIRMA_NO}"),
            etiket("Suç", "{SUC}"), etiket("Konu", konu), bos()]


def rapor_basligi(alt_baslik):
    return [paragraf("orta", "T.C.", kalin=True), paragraf("orta", "{BASSAVCILIK}", kalin=True),
            paragraf("orta", "Uzlaştırma Bürosu", kalin=True), bos(),
            paragraf("baslik", "UZLAŞTIRMA RAPORU", kalin=True),
            paragraf("baslik", alt_baslik, kalin=True),
            etiket("Soruşturma No", "{SORUSTURMA_NO}"), etiket("Uzlaştırma No", "{UZLASTIRMA_NO}"),
            etiket("Suç", "{SUC}"), etiket("Olayın Özeti", "{KONU}"),
            etiket("Görevlendirme Tarihi", "{GOREV_TARIHI}"),
            etiket("Uzlaştırmacı", "{UZLASTIRMACI}"), etiket("Uzlaştırmacı Sicil No", "{UZL_SICIL}"),
            etiket("Taraf Sayısı", "{TARAF_SAYISI}"), bos(),
            paragraf("bolum", "TARAFLAR", kalin=True), paragraf("bos", "{TARAFLAR_KIMLIK_BLOK}"), bos(),
            paragraf("bolum", "UZLAŞTIRMA SÜRECİ", kalin=True),
            paragraf("paragraf", "Soruşturma dosyası {GOREV_TARIHI} tarihinde uzlaştırma işlemleri için tarafıma "
                                 "teslim edilmiştir. Taraflara uzlaştırmanın mahiyeti, uzlaşmanın ve uzlaşmamanın "
                                 "hukuki sonuçları anlatılmış, uzlaştırma teklif formları tefhim edilmiştir. "
                                 "Taraflarla yapılan görüşmeler aşağıda gösterilmiştir."),
            paragraf("bos", "{GORUSME_ICERIK_BLOK}"), bos(),
            paragraf("bolum", "TARAFLARIN BEYANLARI", kalin=True),
            paragraf("bos", "{KABUL_BEYANLARI_BLOK}"), bos()]


def rapor_sonu():
    return [paragraf("bolum", "UZLAŞTIRMA GİDERLERİ", kalin=True),
            paragraf("normal", "Uzlaştırma sürecinde yapılan giderler: {MASRAF_DETAYLARI}"),
            etiket("Toplam Gider", "{MASRAF_TOPLAMI}"), bos(),
            paragraf("paragraf", "İşbu rapor, {RAPOR_YERI} ilinde {TARIH} tarihinde {TARAF_SAYISI_ARTI_BIR} nüsha "
                                 "olarak düzenlenmiş, taraflarca okunup içeriği kabul edilerek birlikte imza "
                                 "altına alınmıştır."),
            bos(), paragraf("bos", "{IMZA_BLOK}")]


def imza(eimza=True):
    return [bos(), paragraf("sag", "{TARIH}"), bos(),
            paragraf("orta", "{UZLASTIRMACI_IMZA_PANELI}" if eimza else "{UZLASTIRMACI_IMZA_PANELI_ISLAK}")]


# --- The templates ---------------------------------------------------------------------------------

def teklif():
    return [
        paragraf("orta", "T.C.", kalin=True), paragraf("orta", "{BASSAVCILIK}", kalin=True),
        paragraf("orta", "Uzlaştırma Bürosu", kalin=True), bos(),
        paragraf("baslik", "UZLAŞTIRMA TEKLİF FORMU", kalin=True),
        etiket("Soruşturma No", "{SORUSTURMA_NO}"), etiket("Uzlaştırma No", "{UZLASTIRMA_NO}"),
        etiket("Suç", "{SUC}"), bos(),
        paragraf("bolum", "TEKLİF YAPILAN KİŞİ", kalin=True),
        etiket("Sıfatı", "{TARAF_TURU}"), etiket("Adı Soyadı", "{AD_SOYAD}"),
        etiket("T.C. Kimlik No", "{TCKN}"), etiket("Baba / Anne Adı", "{BABA_ADI} / {ANNE_ADI}"),
        etiket("Doğum Tarihi", "{DOGUM_TARIHI}"), etiket("Adresi", "{ADRES}"), etiket("Telefonu", "{TELEFON}"),
        etiket("Vekili / Veli / Vasisi", "{VEKIL_VELI_VASI}"),
        etiket("Karşı Taraf", "{KARSI_TARAF_ISIMLER} ({KARSI_TARAF_SIFAT})"), bos(),
        paragraf("paragraf", "Yukarıda numarası yazılı soruşturma dosyasında {GOREV_TARIHI} tarihinde uzlaştırmacı "
                             "olarak görevlendirildim. Dosyaya konu suç, 5271 sayılı Ceza Muhakemesi Kanunu'nun 253. "
                             "maddesi uyarınca uzlaştırma kapsamındadır. Bu form ile size uzlaştırma teklif "
                             "edilmektedir."),
        paragraf("bolum", "BİLGİLENDİRME", kalin=True),
        paragraf("madde", "1. Uzlaştırma; suçtan zarar gören ile şüphelinin, tarafsız bir uzlaştırmacı aracılığıyla, "
                          "aralarındaki uyuşmazlığı karşılıklı anlaşma ile çözmelerini amaçlayan bir yoldur."),
        paragraf("madde", "2. Uzlaştırma teklifini kabul etmek ya da etmemek tamamen sizin özgür iradenize bağlıdır. "
                          "Teklifi kabul etmemeniz aleyhinize bir sonuç doğurmaz."),
        paragraf("madde", "3. Teklif üzerine üç gün içinde kararınızı bildirmezseniz teklifi reddetmiş "
                          "sayılırsınız."),
        paragraf("madde", "4. Uzlaştırma görüşmelerinde yapılan açıklamalar hiçbir soruşturma, kovuşturma ve "
                          "davada delil olarak kullanılamaz."),
        paragraf("madde", "5. Uzlaştırmacının ücreti ve uzlaştırma giderleri Devlet Hazinesinden karşılanır; "
                          "taraflardan ücret istenmez."),
        paragraf("bolum", "TEKLİF YAPILAN KİŞİNİN BEYANI", kalin=True),
        paragraf("normal", "Uzlaştırmanın mahiyeti ve hukuki sonuçları hakkında bilgilendirildim. Uzlaştırma "
                           "teklifini:"),
        paragraf("orta", "(    ) KABUL EDİYORUM                    (    ) KABUL ETMİYORUM", kalin=True), bos(),
        paragraf("sag", "{TARIH}"),
        etiket("Teklif Yapılan", "{AD_SOYAD}"),
        etiket("İmza", ""),
        paragraf("orta", "{UZLASTIRMACI_IMZA_PANELI_ISLAK}"),
    ]


def davet():
    return [
        paragraf("orta", "T.C.", kalin=True), paragraf("orta", "{BASSAVCILIK}", kalin=True),
        paragraf("orta", "Uzlaştırma Bürosu", kalin=True), bos(),
        paragraf("baslik", "UZLAŞTIRMA GÖRÜŞMESİNE DAVET MEKTUBU", kalin=True),
        etiket("Soruşturma No", "{SORUSTURMA_NO}"), etiket("Uzlaştırma No", "{UZLASTIRMA_NO}"),
        etiket("Suç", "{SUC}"), bos(),
        etiket("Sayın", "{ALICI_SIFAT} {AD_SOYAD}"), etiket("Adresi", "{ADRES}"),
        etiket("Dosyanın " + "{KARSI_TARAF_SIFAT}", "{KARSI_TARAF_ISIMLER}"), bos(),
        paragraf("paragraf", "{BASSAVCILIK} tarafından yürütülen yukarıda numarası yazılı soruşturma dosyası, "
                             "uzlaştırma işlemlerinin yapılması için {GOREV_TARIHI} tarihinde tarafıma "
                             "gönderilmiştir. Dosyaya konu suç, 5271 sayılı Ceza Muhakemesi Kanunu'nun 253. "
                             "maddesi uyarınca uzlaştırma kapsamındadır."),
        paragraf("paragraf", "Uzlaştırma görüşmesi yapılabilmesi için, bu mektubu aldığınız tarihten itibaren "
                             "en kısa sürede aşağıdaki telefon numarasından benimle iletişime geçmenizi ya da "
                             "kimlik belgenizle birlikte aşağıdaki adrese gelmenizi rica ederim. Görüşmeye vekiliniz "
                             "veya kanuni temsilciniz ile birlikte katılabilirsiniz."),
        paragraf("paragraf", "Uzlaştırma teklifini kabul edip etmemek sizin özgür iradenize bağlıdır. Uzlaştırma "
                             "için sizden herhangi bir ücret istenmez."),
        bos(),
        etiket("Uzlaştırmacı", "{UZLASTIRMACI}"), etiket("Telefon", "{UZL_TEL}"), etiket("Adres", "{UZL_ADRES}"),
        bos(), paragraf("normal", "Bilgilerinize sunarım."),
    ] + imza(eimza=False)


def rapor_edimsiz():
    return rapor_basligi("({SAGLANMA_TURU} UZLAŞMA)") + [
        paragraf("bolum", "SONUÇ", kalin=True),
        paragraf("paragraf", "Yapılan uzlaştırma görüşmeleri sonucunda taraflar, herhangi bir edim "
                             "kararlaştırılmaksızın uzlaşmışlardır. Taraflar uzlaşmanın hukuki sonuçları hakkında "
                             "bilgilendirilmiştir."),
        etiket("Dosya Sonucu", "{SONUC}"), bos(),
    ] + rapor_sonu()


def rapor_edimli():
    return rapor_basligi("({SAGLANMA_TURU} UZLAŞMA)") + [
        paragraf("bolum", "EDİM", kalin=True),
        etiket("Edimin Konusu", "{EDIM_KONUSU}"),
        paragraf("normal", "Edimin yerine getirilme biçimi ve zamanı:"),
        paragraf("bos", "{EDIM_DETAY_BLOK}"), bos(),
        paragraf("bolum", "SONUÇ", kalin=True),
        paragraf("paragraf", "Yapılan uzlaştırma görüşmeleri sonucunda taraflar, yukarıda gösterilen edimin yerine "
                             "getirilmesi koşuluyla uzlaşmışlardır. Taraflara, edimin yerine getirilmemesinin "
                             "hukuki sonuçları anlatılmıştır."),
        etiket("Dosya Sonucu", "{SONUC}"), bos(),
    ] + rapor_sonu()


def rapor_olumsuz():
    return rapor_basligi("(UZLAŞMA SAĞLANAMADI)") + [
        paragraf("bolum", "SONUÇ", kalin=True),
        paragraf("paragraf", "Yapılan uzlaştırma görüşmeleri sonucunda taraflar arasında uzlaşma "
                             "sağlanamamıştır. Dosyanın soruşturma işlemlerine devam edilmek üzere "
                             "Başsavcılığa iadesi gerekmektedir."),
        etiket("Dosya Sonucu", "{DOSYA_SONUCU}"), bos(),
    ] + rapor_sonu()


def rapor_kismi():
    return rapor_basligi("(KISMİ UZLAŞMA)") + [
        paragraf("bolum", "SONUÇ", kalin=True),
        paragraf("paragraf", "{KISMI_SONUC_METNI}"),
        etiket("Uzlaşılan Edim", "{KISMI_EDIM_KONUSU}"),
        paragraf("bos", "{KISMI_EDIM_DETAY}"),
        paragraf("paragraf", "Uzlaşmayı kabul etmeyen taraflar yönünden soruşturma işlemlerine devam edilmek "
                             "üzere dosyanın Başsavcılığa iadesi gerekmektedir."),
        etiket("Dosya Sonucu", "{SONUC}"), bos(),
    ] + rapor_sonu()


def ust_yazi_saglandi(edimli):
    govde = buro_basligi() + dosya_bilgileri("Uzlaştırma raporunun ve eklerinin sunulması.") + [
        paragraf("paragraf", "Yukarıda numarası yazılı dosyada {GOREV_TARIHI} tarihinde uzlaştırmacı olarak "
                             "görevlendirildim. Taraflarla yapılan görüşmeler sonucunda {SAGLANMA_TURU} olarak "
                             "uzlaşma sağlanmış olup düzenlenen uzlaştırma raporu ve ekleri ilişikte sunulmuştur."),
    ]
    if edimli:
        govde.append(paragraf("paragraf", "Raporda gösterilen edimin yerine getirilmesinin takibi ve sonucuna "
                                          "göre işlem yapılması hususunu takdirlerinize arz ederim."))
    govde += [
        paragraf("paragraf", "Uzlaştırma sürecinde yapılan giderler {MASRAF_DETAYLARI} olmak üzere toplam "
                             "{MASRAF_TOPLAMI} tutarındadır. Uzlaştırmacı ücretinin ve giderlerin aşağıdaki hesaba "
                             "ödenmesini talep ederim."),
        bos(),
        etiket("Uzlaştırmacı", "{UZL_AD_SOYAD}"),
        etiket("T.C. Kimlik No", "{UZL_TCKN}"),
        etiket("Sicil No", "{SICIL}"),
        etiket("Banka", "{UZL_BANKA}"),
        etiket("IBAN", "{UZL_IBAN}" if not edimli else "{IBAN}"),
        bos(),
        paragraf("normal", "Gereğini saygılarımla arz ederim."),
    ] + imza() + [
        bos(), paragraf("bolum", "EKLER", kalin=True),
        paragraf("madde", "1. Uzlaştırma Raporu"),
        paragraf("madde", "2. Uzlaştırma Teklif Formları ({TARAF_SAYISI} adet)"),
        paragraf("madde", "3. Gider belgeleri"),
    ]
    return govde


def ust_yazi_tebligat():
    return buro_basligi() + dosya_bilgileri("Tebligat evrakının sunulması.") + [
        paragraf("paragraf", "Yukarıda numarası yazılı dosyada uzlaştırmacı olarak görev yapmaktayım. Dosyada "
                             "bulunan {TARAF_SAYISI} tarafın bir kısmına telefonla ulaşılamadığından, uzlaştırma "
                             "teklifinin yapılabilmesi için hazırlanan tebligat talep yazısı ve davet mektupları "
                             "ilişikte sunulmuştur."),
        paragraf("paragraf", "Tebligatların yapılarak sonucundan tarafıma bilgi verilmesini talep ederim."),
        bos(), paragraf("normal", "Gereğini saygılarımla arz ederim."),
    ] + imza() + [
        bos(), paragraf("bolum", "EKLER", kalin=True),
        paragraf("madde", "1. Tebligat Talep Yazısı"),
        paragraf("madde", "2. Davet Mektupları"),
    ]


def ust_yazi_red():
    return buro_basligi() + dosya_bilgileri("Uzlaşma sağlanamadığının bildirilmesi.") + [
        paragraf("paragraf", "Yukarıda numarası yazılı dosyada {GOREV_TARIHI} tarihinde uzlaştırmacı olarak "
                             "görevlendirildim. Taraflarla yapılan görüşmeler sonucunda uzlaşma sağlanamamış olup "
                             "dosya sonucu \u201c{DOSYA_SONUCU}\u201d olarak belirlenmiştir."),
        paragraf("paragraf", "Düzenlenen uzlaştırma raporu ile uzlaştırma teklif formları ilişikte sunulmuştur. "
                             "Soruşturma işlemlerine devam edilmesi hususunu takdirlerinize arz ederim."),
        bos(), paragraf("normal", "Gereğini saygılarımla arz ederim."),
    ] + imza() + [
        bos(), paragraf("bolum", "EKLER", kalin=True),
        paragraf("madde", "1. Uzlaştırma Raporu"),
        paragraf("madde", "2. Uzlaştırma Teklif Formları"),
    ]


def tebligat():
    return buro_basligi() + dosya_bilgileri("Taraflara tebligat gönderilmesi talebi.") + [
        paragraf("paragraf", "{TEBLIGAT_SERHI}"), bos(),
        paragraf("bolum", "TEBLİGAT YAPILACAK KİŞİLER", kalin=True),
        paragraf("bos", "{TOPLU_TARAF_LISTESI}"),
        paragraf("normal", "Gereğini saygılarımla arz ederim."),
    ] + imza()


def ek_sure():
    return buro_basligi() + dosya_bilgileri("Uzlaştırma işlemlerinin tamamlanabilmesi için ek süre talebi.") + [
        paragraf("paragraf", "Yukarıda numarası yazılı dosyada {GOREV_TARIHI} tarihinde uzlaştırmacı olarak "
                             "görevlendirildim. Dosyada {TARAF_SAYISI} taraf bulunmakta olup taraflarla iletişim "
                             "kurulmuş, ancak görüşmeler verilen süre içinde tamamlanamamıştır. Tarafların uzlaşma "
                             "konusundaki beyanlarının alınabilmesi ve müzakerelerin sonuçlandırılabilmesi için ek "
                             "süreye ihtiyaç duyulmaktadır."),
        paragraf("paragraf", "Açıklanan nedenlerle, uzlaştırma işlemlerinin tamamlanabilmesi için tarafıma ek süre "
                             "verilmesini saygılarımla arz ederim."),
    ] + imza()


def segbis():
    return buro_basligi() + dosya_bilgileri("SEGBİS aracılığıyla uzlaştırma görüşmesi yapılması talebi.") + [
        etiket("Görüşülecek Kişi", "{TARAF_TURU} {AD_SOYAD}"),
        etiket("T.C. Kimlik No", "{TCKN}"),
        etiket("Baba Adı", "{BABA_ADI}"),
        etiket("Doğum Tarihi", "{DOGUM_TARIHI}"), bos(),
        paragraf("paragraf", "Yukarıda numarası yazılı dosyada uzlaştırmacı olarak görev yapmaktayım. Kimlik "
                             "bilgileri yazılı kişi ile uzlaştırma görüşmesinin {SEGBIS_TARIH_SAAT} Ses ve Görüntü "
                             "Bilişim Sistemi (SEGBİS) aracılığıyla yapılabilmesi için gerekli bağlantının "
                             "kurulmasını ve kişinin bulunduğu kuruma bildirim yapılmasını talep ederim."),
        paragraf("normal", "Gereğini saygılarımla arz ederim."),
    ] + imza()


def talimat():
    return buro_basligi() + dosya_bilgileri("Uzlaştırma teklifi için talimat yazılması talebi.") + [
        etiket("Teklif Yapılacak Kişi", "{TARAF_TURU} {AD_SOYAD}"),
        etiket("T.C. Kimlik No", "{TCKN}"),
        etiket("Adresi", "{ADRES}"),
        etiket("Telefonu", "{TELEFON}"), bos(),
        paragraf("paragraf", "Yukarıda numarası yazılı dosyada uzlaştırmacı olarak görev yapmaktayım. Bilgileri "
                             "yazılı kişinin {TALIMAT_SAVCILIGI} yargı çevresinde bulunması nedeniyle, kendisine "
                             "uzlaştırma teklifinin yapılabilmesi ve beyanının alınabilmesi için {TALIMAT_SAVCILIGI} "
                             "Uzlaştırma Bürosuna talimat yazılmasını talep ederim."),
        paragraf("normal", "Gereğini saygılarımla arz ederim."), bos(),
        etiket("Uzlaştırmacı", "{UZL_AD_SOYAD}"),
    ] + imza()


SABLONLAR = [
    ("Sablon_Teklif.docx", "Uzlaştırma Teklif Formu", teklif),
    ("Sablon_Davet.docx", "Uzlaştırma Görüşmesine Davet Mektubu", davet),
    ("Sablon_Rapor_Edimsiz.docx", "Uzlaştırma Raporu (Edimsiz Uzlaşma)", rapor_edimsiz),
    ("Sablon_Rapor_Edimli.docx", "Uzlaştırma Raporu (Edimli Uzlaşma)", rapor_edimli),
    ("Sablon_Rapor_Olumsuz.docx", "Uzlaştırma Raporu (Uzlaşma Sağlanamadı)", rapor_olumsuz),
    ("Sablon_Rapor_Kismi.docx", "Uzlaştırma Raporu (Kısmi Uzlaşma)", rapor_kismi),
    ("Sablon_UstYazi_Saglandi_Edimsiz.docx", "Üst Yazı (Edimsiz Uzlaşma)", lambda: ust_yazi_saglandi(False)),
    ("Sablon_UstYazi_Saglandi_Edimli.docx", "Üst Yazı (Edimli Uzlaşma)", lambda: ust_yazi_saglandi(True)),
    ("Sablon_UstYazi_Tebligat.docx", "Üst Yazı (Tebligat)", ust_yazi_tebligat),
    ("Sablon_UstYazi_Red.docx", "Üst Yazı (Uzlaşma Sağlanamadı)", ust_yazi_red),
    ("Sablon_Tebligat.docx", "Tebligat Talebi", tebligat),
    ("Sablon_EkSure.docx", "Ek Süre Talebi", ek_sure),
    ("Sablon_Segbis.docx", "SEGBİS Talebi", segbis),
    ("Sablon_Talimat.docx", "Talimat Talebi", talimat),
]


def main():
    kullanilan = set()
    for ad, baslik, uret in SABLONLAR:
        govde = uret()
        for p in govde:
            kullanilan.update(re.findall(r"\{([A-Z_]+)\}", p))
        if "--denetle" not in sys.argv:
            print(yaz(ad, baslik, govde))
    eksik = [a for a in ANAHTARLAR if a not in kullanilan]
    fazla = sorted(kullanilan - set(ANAHTARLAR))
    if eksik or fazla:
        print("Kullanılmayan anahtarlar:", eksik, "Sözlükte olmayanlar:", fazla, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
