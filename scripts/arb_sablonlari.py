#!/usr/bin/env python3
"""Writes the 25 mediation UDF templates of resources/SABLONLAR/ARABULUCULUK.

    python3 scripts/arb_sablonlari.py [hedef_klasor]

Each template is described below as a list of paragraphs; the script lays out the document text, the
paragraph and run elements (offsets counted in code points) and writes a zip archive holding only
"content.xml", as the program's own writers do. Placeholders in braces are filled by the mediation
document builder; the block keys ({SAYIN}, {IMZA_BLOK}, {ISIM_BLOK}, {BASVURUCU_BLOK},
{KARSI_TARAF_BLOK}) stand alone in their paragraph and become aligned label-and-value lines.
"""

import os
import sys
import zipfile
from xml.sax.saxutils import quoteattr

SOL, ORTA, SAG, IKI_YANA = 0, 1, 2, 3


class P:
    """One paragraph: segments of (text, bold, underline), alignment, first-line indent, tab stop."""

    def __init__(self, *parcalar, hiza=SOL, girinti=0.0, sekme=None, bosluk=None):
        self.parcalar = [p if isinstance(p, tuple) else (p, False, False) for p in parcalar]
        self.hiza = hiza
        self.girinti = girinti
        self.sekme = sekme
        self.bosluk = bosluk


def B(metin, alti=False):
    return (metin, True, alti)


def bos():
    return P("")


def baslik(metin):
    return P(B(metin), hiza=ORTA)


def alt_baslik(metin):
    return P(B(metin, True))


def govde(*parcalar):
    return P(*parcalar, hiza=IKI_YANA, girinti=35.0)


def alan(etiket, deger, sekme=170.0):
    """An aligned "label : value" line: bold label, a tab to the stop, the value."""
    return P(B(etiket + "\t"), ": " + deger, sekme=sekme)


def sag(metin, kalin=False):
    return P(B(metin) if kalin else metin, hiza=SAG)


def blok(anahtar):
    return P(anahtar)


def paragraf_xml(p, metin_parcalari, konum):
    oz = ['Alignment="%d"' % p.hiza]
    if p.sekme:
        oz.append('TabSet="%.1f:0:0"' % p.sekme)
    if p.girinti:
        oz.append('FirstLineIndent="%.1f"' % p.girinti)
    if p.bosluk:
        oz.append('LineSpacing="%s"' % p.bosluk)
    runlar = []
    parcalar = list(p.parcalar)
    if not parcalar or all(not m for m, _, _ in parcalar):
        parcalar = [("", False, False)]
    for i, (m, kalin, alti) in enumerate(parcalar):
        if i == len(parcalar) - 1:
            m = m + "\n"
        if not m and i < len(parcalar) - 1:
            continue
        r = []
        if kalin:
            r.append('bold="true"')
        if alti:
            r.append('underline="true"')
        r.append('startOffset="%d" length="%d"' % (konum, len(m)))
        runlar.append("<content %s/>" % " ".join(r))
        metin_parcalari.append(m)
        konum += len(m)
    return "<paragraph %s>%s</paragraph>" % (" ".join(oz), "".join(runlar)), konum


def belge_xml(paragraflar):
    parcalar = []
    ogeler = []
    konum = 0
    for p in paragraflar:
        x, konum = paragraf_xml(p, parcalar, konum)
        ogeler.append(x)
    metin = "".join(parcalar)
    assert "]]>" not in metin
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<template format_id="1.8">\n'
        "<content><![CDATA[" + metin + "]]></content>\n"
        '<properties><pageFormat mediaSizeName="1" leftMargin="56.7" rightMargin="56.7" topMargin="42.525" '
        'bottomMargin="42.525" paperOrientation="1" headerFOffset="20.0" footerFOffset="20.0"/></properties>\n'
        '<elements resolver="hvl-default">\n' + "\n".join(ogeler) + "\n</elements>\n"
        '<styles><style name="default" description="Geçerli" family="Times New Roman" size="12" bold="false" '
        'italic="false" foreground="-13421773"/><style name="hvl-default" family="Times New Roman" size="12" '
        'description="Gövde"/></styles>\n'
        "</template>\n"
    )


def yaz(klasor, ad, paragraflar):
    yol = os.path.join(klasor, ad + ".udf")
    with zipfile.ZipFile(yol, "w", compression=zipfile.ZIP_DEFLATED) as z:
        bilgi = zipfile.ZipInfo("content.xml", date_time=(2026, 1, 1, 0, 0, 0))
        bilgi.compress_type = zipfile.ZIP_DEFLATED
        z.writestr(bilgi, belge_xml(paragraflar).encode("utf-8"))


# --- Shared pieces ---------------------------------------------------------------------------------------

def dosya_bilgileri(tur=True):
    satirlar = [
        alan("Büro Dosya No", "{BURO_DOSYA_NO}"),
        alan("Arabuluculuk No", "{ARB_NO}"),
        alan("Başvuru Tarihi", "{BASVURU_TARIHI}"),
        alan("Görevlendirme Tarihi", "{GOREV_TARIHI}"),
    ]
    if tur:
        satirlar.append(alan("Uyuşmazlık Türü", "{ARABULUCULUK_TURU}"))
    return satirlar


def ust_kisim():
    return [baslik("T.C."), baslik("{ARABULUCULUK_BUROSU_buyuk}"), bos()]


def arabulucu_iletisim():
    return [
        alan("Arabulucu", "{ARABULUCU} (Sicil No: {ARB_SICIL})"),
        alan("Adres", "{ARB_ADRES}"),
        alan("Telefon", "{ARB_TEL}"),
        alan("E-posta", "{ARB_MAIL}"),
    ]


def imza_paneli(anahtar="{ARABULUCU_IMZA_PANELI}"):
    return [bos(), sag("{TARIH}"), bos(), sag(anahtar)]


# --- Invitations -----------------------------------------------------------------------------------------

def davet(tur_adi, dava_sarti, ozel, sure=True):
    """An invitation letter; `ozel`: the paragraphs of the kind; `sure`: with the deadline text of the kind."""
    surec = (
        "dava şartı arabuluculuk" if dava_sarti else "ihtiyari arabuluculuk"
    )
    p = ust_kisim() + [
        baslik("ARABULUCULUK GÖRÜŞMESİNE DAVET MEKTUBU"),
        baslik("(" + tur_adi + ")"),
        bos(),
    ] + dosya_bilgileri() + [
        alan("Uyuşmazlığın Konusu", "{UYUSMAZLIK_TURU}"),
        bos(),
        blok("{SAYIN}"),
        bos(),
        govde(
            "{BASVURUCU_AD} tarafından {KARSI_TARAF_AD} ile aranızdaki uyuşmazlığın çözümü için yapılan başvuru "
            "üzerine, {GOREV_TARIHI} tarihinde {ARABULUCULUK_BUROSU} tarafından arabulucu olarak "
            "görevlendirildim. Uyuşmazlık, " + surec + " yoluyla görüşülecektir."
        ),
        govde("Başvurunun konusu: {KONU}"),
        govde(
            "Uyuşmazlığın taraflarca müzakere edilmesi amacıyla {TOPLANTI_TARIHI} günü saat {TOPLANTI_SAATI}'de "
            "{TOPLANTI_YER} adresinde yapılacak arabuluculuk görüşmesine bizzat, kanuni temsilciniz veya "
            "vekiliniz aracılığıyla katılmanızı rica ederim. Görüşmeye gelirken kimlik belgenizi, vekil ya da "
            "temsilci iseniz yetki belgenizi yanınızda bulundurunuz."
        ),
    ]
    p += ozel
    if sure:
        p.append(govde("{MEVZUAT_SURE_METNI}"))
    p += [
        govde("{IDARE_PARAGRAFI}"),
        govde(
            "Görüşmeler gizlidir. Belirtilen gün ve saatte katılamayacaksanız bunu en geç bir gün önceden "
            "aşağıdaki iletişim bilgilerinden bildirmenizi; ilk toplantıya geçerli bir mazeret olmaksızın "
            "katılmamanın kanunda öngörülen sonuçları bulunduğunu hatırlatırım."
        ),
        bos(),
    ] + arabulucu_iletisim() + imza_paneli() + [bos(), P("{TEBLIGAT_SERHI}")]
    return p


DAVETLER = {
    "Sablon_Arb_Davet_Isci": davet(
        "İşçi - İşveren Uyuşmazlığı", True, [
            govde(
                "Arabulucu, yapılan başvuruyu görevlendirildiği tarihten itibaren üç hafta içinde sonuçlandırır. "
                "Bu süre zorunlu hâllerde arabulucu tarafından en fazla bir hafta uzatılabilir."
            ),
            govde("{ISE_IADE_PARAGRAFI}"),
            govde(
                "Görüşmelere taraflar bizzat, kanuni temsilcileri veya avukatları aracılığıyla katılabilirler. "
                "İşveren adına katılacak çalışanın yazılı yetki belgesini, vekillerin ise vekâletnamelerini "
                "ibraz etmeleri gerekmektedir."
            ),
        ], sure=False),
    "Sablon_Arb_Davet_Ticari": davet(
        "Ticari Uyuşmazlık", True, [
            govde(
                "Konusu bir miktar paranın ödenmesi olan alacak ve tazminat taleplerine ilişkin ticari "
                "uyuşmazlıklarda görüşmelere şirketi temsile yetkili kişinin ya da yetkilendirilmiş vekilin "
                "katılması, imza sirküleri veya vekâletnamenin ibraz edilmesi gerekmektedir."
            ),
        ]),
    "Sablon_Arb_Davet_Tuketici": davet(
        "Tüketici Uyuşmazlığı", True, [
            govde(
                "Görüşmeye gelirken uyuşmazlığa konu mal veya hizmete ilişkin fatura, sözleşme, garanti belgesi "
                "gibi belgelerinizi yanınızda bulundurmanız sürecin hızlı ilerlemesini sağlayacaktır."
            ),
        ]),
    "Sablon_Arb_Davet_Kira": davet(
        "Kira Uyuşmazlığı", True, [
            govde(
                "Görüşmeye kira sözleşmesinin bir örneği ile kira bedelinin ödenmesine ilişkin banka kayıtları "
                "veya makbuzları getirmeniz rica olunur."
            ),
        ]),
    "Sablon_Arb_Davet_İzalei_Suyu": davet(
        "Ortaklığın Giderilmesi Uyuşmazlığı", True, [
            govde(
                "Ortaklığın giderilmesine ilişkin uyuşmazlıklarda anlaşma ancak paydaşların tamamının katılımı ve "
                "onayı ile mümkün olduğundan, tapu kaydında adı geçen tüm paydaşların veya mirasçılarının "
                "görüşmeye katılması önem taşımaktadır. Tapu kaydı ve varsa veraset ilamının bir örneğini "
                "getirmeniz rica olunur."
            ),
        ]),
    "Sablon_Arb_Davet_Kat_Mulkiyeti": davet(
        "Kat Mülkiyeti Uyuşmazlığı", True, [
            govde(
                "Görüşmeye yönetim planı, kat malikleri kurulu kararları ve uyuşmazlığa ilişkin aidat veya gider "
                "belgelerini getirmeniz rica olunur."
            ),
        ]),
    "Sablon_Arb_Davet_Komsu_Hakki": davet(
        "Komşu Hakkı Uyuşmazlığı", True, [
            govde(
                "Uyuşmazlığa konu taşınmazlara ilişkin tapu kaydı, fotoğraf ve benzeri belgeleri görüşmeye "
                "getirmeniz, tarafların uzlaşma zeminini kolaylaştıracaktır."
            ),
        ]),
    "Sablon_Arb_Davet_Tarimsal_Uretim": davet(
        "Tarımsal Üretim Sözleşmesi Uyuşmazlığı", True, [
            govde(
                "Görüşmeye tarımsal üretim sözleşmesinin bir örneği ile ürün teslimine ve bedel ödemesine "
                "ilişkin belgeleri getirmeniz rica olunur."
            ),
        ]),
    "Sablon_Arb_Davet_Ihtiyari": davet(
        "İhtiyari Arabuluculuk", False, [
            govde(
                "İhtiyari arabuluculuk tarafların serbest iradesine dayanır; taraflar süreç içinde her aşamada "
                "arabuluculuk faaliyetinden vazgeçebilirler. Görüşmeye katılım durumunuzu önceden bildirmeniz "
                "rica olunur."
            ),
        ]),
    "Sablon_Arb_Davet_Diger_Tur": davet(
        "Hukuk Uyuşmazlığı", True, [
            govde(
                "Görüşmeye uyuşmazlığa ilişkin belgelerinizi getirmeniz, sürecin verimli ilerlemesine katkı "
                "sağlayacaktır."
            ),
        ]),
}


# --- Minutes -------------------------------------------------------------------------------------------

def tutanak_basi(baslik_metni, alt):
    return [
        baslik("ARABULUCULUK " + baslik_metni),
        baslik("(" + alt + ")"),
        bos(),
        alan("Arabuluculuk Bürosu", "{ARABULUCULUK_BUROSU}"),
    ] + dosya_bilgileri() + [
        alan("Arabulucu", "{ARABULUCU} (Sicil No: {ARB_SICIL})"),
        alan("Arabulucu Adresi", "{ARB_ADRES}"),
        alan("Tutanak Tarihi ve Saati", "{TOPLANTI_TARIHI} {TOPLANTI_SAATI}"),
        alan("Tutanak Yeri", "{TUTANAK_YER}"),
        bos(),
    ]


def taraflar_bloklari():
    return [alt_baslik("TARAFLAR"), blok("{BASVURUCU_BLOK}"), bos(), blok("{KARSI_TARAF_BLOK}"), bos()]


def son_anlasma(ihtiyari):
    surec = "ihtiyari arabuluculuk" if ihtiyari else "dava şartı arabuluculuk"
    return tutanak_basi("SON TUTANAĞI", "Anlaşma" + (" - İhtiyari" if ihtiyari else "")) + taraflar_bloklari() + [
        alt_baslik("UYUŞMAZLIĞIN KONUSU"),
        govde("{KONU}"),
        bos(),
        alt_baslik("SÜRECİN İŞLEYİŞİ"),
        govde(
            "Taraflar, " + surec + " faaliyetinin esasları, işleyişi, gizlilik ilkesi ve sonuçları hakkında "
            "bilgilendirilmiştir. Yapılan müzakereler sonucunda taraflar, aşağıda yazılı hususlarda serbest "
            "iradeleriyle anlaşmaya varmışlardır."
        ),
        bos(),
        alt_baslik("ANLAŞMA HÜKÜMLERİ"),
        govde("{ANLASMA_DETAYI}"),
        govde(
            "Taraflar, işbu anlaşma ile uyuşmazlık konusu hususlarda birbirlerinden başkaca bir hak ve alacak "
            "taleplerinin kalmadığını karşılıklı olarak beyan etmişlerdir."
        ),
        govde("Arabuluculuk sürecinde yapılan masrafların toplamı {MASRAF_TOPLAMI} olup taraflarca karşılanmıştır."),
        alan("Sonuç", "{SONUC}"),
        bos(),
        govde("{MEVZUAT_KAPANIS_METNI}"),
        bos(),
        blok("{IMZA_BLOK}"),
    ]


def son_anlasamama(ihtiyari):
    p = tutanak_basi("SON TUTANAĞI", "Anlaşamama" + (" - İhtiyari" if ihtiyari else ""))
    if ihtiyari:
        p += [
            alt_baslik("TARAFLAR"),
            govde("{GERCEK_KISI_BLOK}"),
            govde("{TUZEL_KISI_BLOK}"),
            bos(),
            alt_baslik("UYUŞMAZLIĞIN KONUSU"),
            govde("{KONU}"),
            bos(),
            alt_baslik("GÖRÜŞMELERİN SONUCU"),
            govde("{ANLASAMAMA_DETAYI_1}"),
            govde("{ANLASAMAMA_DETAYI_2}"),
            alan("İlk Oturum Tarihi", "{ILK_OTURUM_TARIHI}"),
            alan("Katılmayan Taraf", "{KATILMAYAN_TARAF}"),
            alan("Tarafların Teklifleri", "{TARAF_TEKLIFI}"),
            alan("Arabulucunun Önerisi", "{COZUM_ONERISI}"),
            alan("Anlaşılamayan Hususlar", "{UYUSMAZLIK_KONULARI}"),
            govde("Taraflar arasında anlaşma sağlanamadığından ihtiyari arabuluculuk faaliyeti sona erdirilmiştir."),
        ]
    else:
        p += taraflar_bloklari() + [
            alt_baslik("UYUŞMAZLIĞIN KONUSU"),
            govde("{KONU}"),
            bos(),
            alt_baslik("GÖRÜŞMELERİN SONUCU"),
            govde(
                "Taraflar, dava şartı arabuluculuk faaliyetinin esasları, işleyişi ve sonuçları hakkında "
                "bilgilendirilmiştir."
            ),
            govde("{ANLASAMAMA_DETAYI}"),
            govde(
                "Arabuluculuk faaliyeti tarafların anlaşamaması nedeniyle sona ermiş olup işbu tutanak, dava "
                "şartının yerine getirildiğinin belgelenmesi amacıyla düzenlenmiştir."
            ),
        ]
    p += [
        alan("Sonuç", "{SONUC}"),
        bos(),
        govde("{MEVZUAT_KAPANIS_METNI}"),
        bos(),
        blok("{IMZA_BLOK}"),
    ]
    return p


ILK_OTURUM = [
    baslik("ARABULUCULUK İLK OTURUM TUTANAĞI"),
    bos(),
    alan("Arabuluculuk Bürosu", "{ARABULUCULUK_BUROSU}"),
] + dosya_bilgileri() + [
    alan("Oturum No", "{OTURUM_NO}"),
    alan("Oturum Tarihi ve Saati", "{TOPLANTI_TARIHI} {TOPLANTI_SAATI}"),
    alan("Oturum Yeri", "{TOPLANTI_YER}"),
    alan("Arabulucu", "{ARABULUCU} (Sicil No: {ARB_SICIL})"),
    bos(),
    alt_baslik("OTURUMA KATILANLAR"),
    blok("{ISIM_BLOK}"),
    bos(),
    alt_baslik("AÇIKLAMALAR"),
    govde(
        "Arabulucu tarafından taraflara; arabuluculuğun esasları, sürecin işleyişi, tarafların eşitliği, "
        "gizlilik ilkesi, görüşmelerde yapılan beyanların ve sunulan belgelerin sonradan delil olarak "
        "kullanılamayacağı ile anlaşma veya anlaşamama hâlinde doğacak sonuçlar hakkında bilgi verilmiştir."
    ),
    govde(
        "Taraflar yapılan açıklamaları anladıklarını ve arabuluculuk görüşmelerine devam etmek istediklerini "
        "beyan etmişlerdir. Görüşmelere ilişkin bir sonraki oturumun tarihi taraflarla birlikte belirlenecektir."
    ),
    govde("Uyuşmazlığın konusu: {KONU}"),
    bos(),
    govde("İşbu tutanak oturuma katılanlarca okunarak birlikte imza altına alınmıştır."),
    bos(),
    blok("{IMZA_BLOK}"),
]


KVKK = [
    baslik("KİŞİSEL VERİLERİN İŞLENMESİNE İLİŞKİN AYDINLATMA METNİ"),
    baslik("(6698 sayılı Kişisel Verilerin Korunması Kanunu kapsamında)"),
    bos(),
    alan("Arabuluculuk No", "{ARB_NO}"),
    alan("Büro Dosya No", "{BURO_DOSYA_NO}"),
    bos(),
    blok("{SAYIN}"),
    bos(),
    alt_baslik("Veri Sorumlusu"),
    govde(
        "Kişisel verileriniz, veri sorumlusu sıfatıyla arabulucu {ARABULUCU} (Adres: {ARB_ADRES}, Telefon: "
        "{ARB_TEL}, E-posta: {ARB_MAIL}) tarafından aşağıda açıklanan kapsamda işlenmektedir."
    ),
    alt_baslik("İşlenen Kişisel Veriler"),
    govde(
        "Adınız, soyadınız, T.C. kimlik numaranız, adresiniz, telefon numaranız, e-posta adresiniz, varsa "
        "vekil veya temsilci bilgileriniz ile uyuşmazlığın çözümü için paylaştığınız belge ve beyanlarda yer "
        "alan bilgiler işlenmektedir."
    ),
    alt_baslik("İşleme Amaçları ve Hukuki Sebep"),
    govde(
        "Kişisel verileriniz; 6325 sayılı Hukuk Uyuşmazlıklarında Arabuluculuk Kanunu kapsamında arabuluculuk "
        "faaliyetinin yürütülmesi, taraflarla iletişim kurulması, toplantıların düzenlenmesi, tutanakların "
        "hazırlanması ve arabuluculuk ücretine ilişkin işlemlerin yapılması amaçlarıyla, kanunlarda açıkça "
        "öngörülmesi ve bir hukuki yükümlülüğün yerine getirilmesi hukuki sebeplerine dayanılarak işlenmektedir."
    ),
    alt_baslik("Aktarım"),
    govde(
        "Kişisel verileriniz, mevzuatın öngördüğü hâllerle sınırlı olarak {ARABULUCULUK_BUROSU}, yetkili "
        "yargı mercileri ve yetkili kamu kurum ve kuruluşları ile paylaşılabilecek; bunun dışında üçüncü "
        "kişilere aktarılmayacaktır."
    ),
    alt_baslik("Haklarınız"),
    govde(
        "6698 sayılı Kanun'un 11. maddesinde sayılan haklarınıza ilişkin taleplerinizi yukarıdaki iletişim "
        "bilgileri aracılığıyla yazılı olarak veri sorumlusuna iletebilirsiniz."
    ),
    bos(),
    govde("İşbu aydınlatma metnini okuduğumu ve bilgilendirildiğimi kabul ederim."),
    bos(),
    alan("Adı Soyadı", "{AD_SOYAD}"),
    alan("T.C. Kimlik No", "{TCKN}"),
    alan("Tarih", "{TARIH}"),
    alan("İmza", ""),
]


# --- Cover letters to the mediation bureau ------------------------------------------------------------

def daire_ust_yazisi(konu, govde_metni, sonuc_anahtari, ekler):
    return ust_kisim() + dosya_bilgileri(tur=False) + [
        alan("Tutanak Tarihi", "{TUTANAK_TARIHI}"),
        alan("Dosyanın Sonucu", "{" + sonuc_anahtari + "}"),
        alan("Konu", konu),
        bos(),
        govde(govde_metni),
        govde(
            "Düzenlenen son tutanak ve ekleri yazımız ekinde sunulmuş olup arabuluculuk ücreti ve dosyanın "
            "kapatılması işlemlerinin yapılmasını saygılarımla arz ederim."
        ),
        bos(),
        alt_baslik("EKLER"),
    ] + [P(e) for e in ekler] + imza_paneli()


UST_YAZILAR = {
    "Sablon_Arb_UstYazi_Daire_Anlasma": daire_ust_yazisi(
        "Arabuluculuk son tutanağının (anlaşma) gönderilmesi",
        "Büronuzca {GOREV_TARIHI} tarihinde arabulucu olarak görevlendirildiğim yukarıda numarası yazılı "
        "dosyada, başvurucu {BASVURUCU_AD} ile karşı taraf {KARSI_TARAF_AD} arasındaki arabuluculuk "
        "faaliyeti {TUTANAK_TARIHI} tarihinde tarafların anlaşmasıyla sona ermiştir.",
        "ARABULUCULUK_SONUCU",
        ["1- Arabuluculuk son tutanağı (anlaşma)", "2- Anlaşma belgesi",
         "3- Taraflara ve vekillerine ait yetki belgeleri"]),
    "Sablon_Arb_UstYazi_Daire_Anlasamama": daire_ust_yazisi(
        "Arabuluculuk son tutanağının (anlaşamama) gönderilmesi",
        "Büronuzca {GOREV_TARIHI} tarihinde arabulucu olarak görevlendirildiğim yukarıda numarası yazılı "
        "dosyada, başvurucu {BASVURUCU_AD} ile karşı taraf {KARSI_TARAF_AD} arasındaki arabuluculuk "
        "faaliyeti {TUTANAK_TARIHI} tarihinde tarafların anlaşamaması nedeniyle sona ermiştir.",
        "SONUÇ",
        ["1- Arabuluculuk son tutanağı (anlaşamama)", "2- Taraflara ve vekillerine ait yetki belgeleri"]),
    "Sablon_Arb_UstYazi_Daire_Vazgecme": daire_ust_yazisi(
        "Başvurudan vazgeçilmesi nedeniyle düzenlenen son tutanağın gönderilmesi",
        "Büronuzca {GOREV_TARIHI} tarihinde arabulucu olarak görevlendirildiğim yukarıda numarası yazılı "
        "dosyada, başvurucu {BASVURUCU_AD} başvurusundan vazgeçtiğini bildirmiş olup arabuluculuk faaliyeti "
        "{TUTANAK_TARIHI} tarihinde sona ermiştir.",
        "ARABULUCULUK_SONUC",
        ["1- Arabuluculuk son tutanağı (vazgeçme)", "2- Vazgeçme beyanı"]),
}


# --- Fee documents -------------------------------------------------------------------------------------

def ucret_tablosu():
    return [
        alan("Hizmetin Niteliği", "Arabuluculuk hizmeti ({ARABULUCULUK_TURU})"),
        alan("Taraf Sayısı", "{TARAF_SAYISI}"),
        alan("Brüt Ücret", "{BRUT_UCRET}"),
        alan("Gelir Vergisi Stopajı (%20)", "{STOPAJ_TUTARI}"),
        alan("Damga Vergisi (‰7,59)", "{DAMGA_VERGISI}"),
        alan("Net Ödenecek Tutar", "{NET_ODENECEK}"),
        alan("Brüt Ücret (Yazıyla)", "{YAZIYLA_BRUT}"),
        alan("Net Tutar (Yazıyla)", "{YAZIYLA_NET}"),
    ]


def banka_bilgileri():
    return [
        alan("Arabulucu", "{ARABULUCU}"),
        alan("T.C. Kimlik No", "{ARB_TCKN}"),
        alan("Sicil No", "{ARB_SICIL}"),
        alan("Görev Yeri / Unvanı", "{GOREV_YERI} / {UNVAN}"),
        alan("Komisyon", "{KOMISYON}"),
        alan("Banka", "{BANKA_ADI}"),
        alan("IBAN", "{IBAN}"),
    ]


def idari_ust_yazi(muhatap, aciklama):
    return [
        baslik("{HARCAMA_BIRIMI}"),
        baslik(muhatap),
        bos(),
    ] + dosya_bilgileri(tur=False) + [
        alan("Arabuluculuk Bürosu", "{ARABULUCULUK_BUROSU}"),
        alan("Konu", "Arabuluculuk ücretinin ödenmesi"),
        bos(),
        govde(
            "{ARABULUCULUK_BUROSU} tarafından {GOREV_TARIHI} tarihinde arabulucu olarak görevlendirildiğim, "
            "kurumunuzun taraf olduğu yukarıda numarası yazılı dosyada arabuluculuk faaliyeti sona ermiştir. "
            + aciklama
        ),
        govde(
            "Ödenecek tutar, Gelir Vergisi stopajı ve damga vergisi kesintileri yapılarak aşağıda gösterilmiştir. "
            "Net tutarın aşağıdaki banka hesabına ödenmesini saygılarımla arz ederim."
        ),
        bos(),
    ] + ucret_tablosu() + [bos()] + banka_bilgileri() + imza_paneli()


IDARI = {
    "Idari_UstYazi_Avukat": idari_ust_yazi(
        "HUKUK MÜŞAVİRLİĞİNE / AVUKATLIĞINA",
        "Arabuluculuk ücretine ilişkin tahakkuk işlemlerinin yapılabilmesi için son tutanak, ücret hesabı ve "
        "harcama pusulası kurumunuz vekili sıfatıyla görüşmelere katılan avukatlığınıza sunulmaktadır."),
    "Idari_UstYazi_Memur": idari_ust_yazi(
        "TAHAKKUK VE ÖDEME BİRİMİNE",
        "Arabuluculuk ücretinin ödenebilmesi için gerekli son tutanak, ücret hesabı ve harcama pusulası ekte "
        "sunulmuştur."),
}


HARCAMA_PUSULASI = [
    baslik("HARCAMA PUSULASI"),
    bos(),
    alan("Harcama Birimi", "{HARCAMA_BIRIMI}"),
    alan("Arabuluculuk Bürosu", "{ARABULUCULUK_BUROSU}"),
] + dosya_bilgileri(tur=False) + [
    alan("Düzenlenme Tarihi", "{TARIH}"),
    bos(),
] + ucret_tablosu() + [
    bos(),
    govde(
        "Yukarıda numarası yazılı dosyada verilen arabuluculuk hizmetinin karşılığı olan brüt {BRUT_UCRET} "
        "tutarındaki ücretten yasal kesintiler yapıldıktan sonra kalan {NET_ODENECEK} ({YAZIYLA_NET}) "
        "tutarın aşağıdaki hesaba ödenmesini talep ederim."
    ),
    bos(),
] + banka_bilgileri() + imza_paneli("{ARABULUCULUK_IMZA_PANELI}")


# --- Queries -------------------------------------------------------------------------------------------

def sorgu(konu, govde_metni, ek):
    return ust_kisim() + dosya_bilgileri(tur=False) + [
        alan("Konu", konu),
        bos(),
        govde(govde_metni),
    ] + ek + [
        govde(
            "Arabuluculuk faaliyetinin yürütülebilmesi ve tarafa usulüne uygun bildirim yapılabilmesi için "
            "talebimin kabulü ile sorgu sonucunun tarafıma bildirilmesini saygılarımla arz ederim."
        ),
    ] + imza_paneli()


SORGULAR = {
    "Telefon_Sorgusu": sorgu(
        "Taraf telefon numarasının sorgulanması talebi",
        "Büronuzca {GOREV_TARIHI} tarihinde arabulucu olarak görevlendirildiğim yukarıda numarası yazılı "
        "dosyada, {AD_SOYAD} isimli tarafa/taraflara dosyadaki iletişim bilgileri üzerinden "
        "ulaşılamamıştır. Tarafın/tarafların sistemde kayıtlı telefon numaralarının sorgulanmasını talep "
        "ederim.",
        [alan("Bilinen Telefon", "{TELEFON}"), bos()]),
    "Nufus_Kayıt_Sorgusu": sorgu(
        "Taraf nüfus kaydının sorgulanması talebi",
        "Büronuzca {GOREV_TARIHI} tarihinde arabulucu olarak görevlendirildiğim yukarıda numarası yazılı "
        "dosyada, aşağıda bilgileri yazılı tarafın nüfus kaydının sorgulanması gerekmektedir.",
        [alan("Taraf Sıfatı", "{TARAF_TURU}"), alan("Adı Soyadı", "{AD_SOYAD}"),
         alan("T.C. Kimlik No", "{TCKN}"), alan("Vekili / Velisi / Vasisi", "{VEKIL_VELI_VASI}"), bos()]),
    "Adres_Sorgusu": sorgu(
        "Taraf adresinin sorgulanması talebi",
        "Büronuzca {GOREV_TARIHI} tarihinde arabulucu olarak görevlendirildiğim yukarıda numarası yazılı "
        "dosyada, aşağıda bilgileri yazılı tarafa dosyada bildirilen {ADRES} adresinde ulaşılamamıştır. "
        "Tarafın adres kayıt sisteminde kayıtlı yerleşim yeri adresinin sorgulanmasını talep ederim.",
        [alt_baslik("SORGULANACAK TARAF BİLGİLERİ"), govde("{TOPLU_TARAF_LISTESI}"), bos()]),
}


def sablonlar():
    s = {}
    s.update(DAVETLER)
    s["Sablon_Arb_Son_Anlasma_DavaSarti"] = son_anlasma(False)
    s["Sablon_Arb_Son_Anlasma_Ihtiyari"] = son_anlasma(True)
    s["Sablon_Arb_Son_Anlasamama_DavaSarti"] = son_anlasamama(False)
    s["Sablon_Arb_Son_Anlasamama_Ihtiyari"] = son_anlasamama(True)
    s["Sablon_Arb_IlkOturum"] = ILK_OTURUM
    s["Sablon_Arb_KVKK"] = KVKK
    s.update(UST_YAZILAR)
    s.update(IDARI)
    s["Harcama_Pusulasi"] = HARCAMA_PUSULASI
    s.update(SORGULAR)
    return s


def main():
    kok = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    klasor = sys.argv[1] if len(sys.argv) > 1 else os.path.join(kok, "resources", "SABLONLAR", "ARABULUCULUK")
    os.makedirs(klasor, exist_ok=True)
    s = sablonlar()
    assert len(s) == 25, len(s)
    for ad, paragraflar in sorted(s.items()):
        yaz(klasor, ad, paragraflar)
    print("%d şablon yazıldı: %s" % (len(s), klasor))


if __name__ == "__main__":
    main()
