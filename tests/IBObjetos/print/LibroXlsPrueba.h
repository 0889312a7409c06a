// A small old-format workbook, "T100.ok.xls", for the tests that read spreadsheets: written once by
// python3-xlwt (Debian's package) with the script below, kept here compressed (qCompress form) and
// in base 64 so that no test needs the writer.
//
//   import datetime, xlwt
//   wb = xlwt.Workbook()
//   h = wb.add_sheet("Escandallo")
//   h.write(0, 0, "Escandallo"); h.write(0, 3, "ZC_CAB1")
//   h.write(1, 1, "Unidades"); h.write(1, 3, "ZC_CAB2")
//   h.write(2, 1, 2); h.write(2, 3, "ZC01")
//   h.write(3, 1, 1.5); h.write(3, 3, "ZC02")
//   h.write(4, 1, 3); h.write(4, 3, "   ")
//   h.write(5, 1, 1); h.write(5, 3, "ZC_NOEXISTE")
//   h.write(6, 1, "2,5"); h.write(6, 3, "ZC03")
//   h.write(7, 1, 2); h.write(7, 3, 1234)
//   h.write(99, 1, 5); h.write(99, 3, "ZC04")
//   h.write(100, 1, 6); h.write(100, 3, "ZC05")
//   n = wb.add_sheet("Notas")
//   n.write(0, 0, datetime.date(2026, 3, 1), xlwt.easyxf(num_format_str="YYYY-MM-DD"))
//   n.write(2, 3, "ZC_OTRA")
//   wb.save("T100.ok.xls")
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace pruebas {

inline QByteArray LibroXlsT100() {
    static const char* const datos =
        "AAAWAHja7ZhLSFRRGID/c18zc9VxfIIGIkJWppCa0MYmH5MU+MiMzAIb585ClDFGNyWUZbOMglZFG8EWbaw2PahF7VoEii2CINBa"
        "tgoKWqi3//znXB/TDRwoYer+w/nPOf/5zrnnnvOfx9yF+YKlmcfly5Amh0GFNTsAxiYbwxBwMiHActvmSSf2Y7A9ySoJ+HEiDR1e"
        "5L318Tnk870MCjzSXqMG+IThHFyArrFEvHIHpZX6EGW8D81MQ99T4B6GIJRRvwpJx0gXkX5I7EvSR8hyg3QzsktsAObDXTWHpB/3"
        "K1VUFkTN4CnV+UCWeiiBN9yPr9xigtWhJTkcHc2yggotF2YBp7QjnogneT4f7oMJcAalrrOzrr19CYpxumfhu10J8M1Z168qPfvO"
        "2hmg/cdWu+83dj9OYrr9tqIBTIF9nnFnTqG7T2q8xITIeCyasKKjo2MpyIObtMB1XMoT0fEVmEQTUECv2CARGmgbbGtprcft/FRi"
        "2Ipa8fF1Y4PGUwfqRdSgAuBazaHSru5I/7GTfRG0NdQ2CaBRRAdF1CSa6e7rbTH5UUJbT2jL1pNHCzIXtQX5lC6gZRnCN1958HWx"
        "c6gnPEiWKTpuxKG0m48A2HCV18DKQSqJk+YlNVRjP+lr1OouSpeTLsYxwbi6p0Qmjk4Tc51Kq/E5jSTvwns2pfdiOvXlxLOK1Ofw"
        "PkzPdSxfKp57H56BKjwkLazPf9NQy2rZ3TtcnoedmMnt6yPpsl+2Mr8Skn235cmbD6t8mlAKSIucijkmeebCs/XxEznOq5JX0vjL"
        "iinH25S8QrwmedWFV4k/qwheJV6XvObCa8QHZfsa8YbkdRdeJ96QvE68T/KGy/saxPslbxAfkLzPpX3f+vuKHOePFwk+5sLHiC+V"
        "7ceIN2X7lgtvEV8ueYv4HH65UgrhCZ8APKg2ZCfWhJr1a4KljTHQZcBcUFy9esOPc51xB7dx98QTTzzxxJP/SvhVQZEXA43+HohL"
        "h09+11nFsOZ9JvlnpRfG8DeBfykjkMA4CRcz8p9S0JnTFttmHed7IZfT+PQkjMAQ9WMkY//FSyPb/D7brhj6c0so0+evZdLPv/z8"
        "n1tvLf0=";
    return qUncompress(QByteArray::fromBase64(QByteArray(datos)));
}

// The workbook written to the file; false when it could not be.
inline bool EscribeLibroXlsT100(const QString& fichero) {
    const QByteArray libro = LibroXlsT100();
    QFile f(fichero);
    return !libro.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(libro) == libro.size();
}

}  // namespace pruebas
