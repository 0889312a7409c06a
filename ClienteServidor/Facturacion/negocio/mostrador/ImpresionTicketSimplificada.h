// The simplified invoice of a ticket drawn straight on the printer's canvas with a fixed layout,
// when the company prints tickets so (item ImprimeDirectoTPV): the issuer centred, number and
// date, the lines with units and amounts right-aligned, the total and the thanks. No design,
// copies, cut or printed mark. Coordinates are the canvas's own units; H is the height of "W".
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QPaintDevice;
class TDMFactu;

namespace fb {
class DataSet;
}

struct LineaSimplificada {
    QString Textos, Denominacion;
    double Unidades = 0, Total = 0;
};

struct DatosSimplificada {
    QString Nombre, Nif, Direccion, Postal, Poblacion;  // the company items
    QString Ticket, Fecha;
    double Total = 0;
    std::vector<LineaSimplificada> Lineas;
    int AnchoPapel = 550;
};

class ImpresionTicketSimplificada {
public:
    // Paper width of the item AnchoPapelTPV: 550 when empty or 0.
    static int AnchoPapel(const QString& Item);
    // "###,##0.00" in the system's format: 1.234,50.
    static QString Importe(double Valor);

    // The drawing on any canvas: texto draws at its top-left corner, ancho measures; H is the
    // height of "W". Returns the y of the thanks line.
    static int Dibuja(const DatosSimplificada& d, int H, const std::function<int(const QString&)>& ancho,
                      const std::function<void(int x, int y, const QString&)>& texto);

    // The company's data and the ticket from the header and lines just opened (lines from the
    // current row on).
    static DatosSimplificada Lee(TDMFactu& Factu, fb::DataSet& Cabecera, fb::DataSet& Lineas);
    // One print job on the device (a printer or a PDF writer) with its current font.
    static void Imprime(QPaintDevice& Dispositivo, const DatosSimplificada& d);
};
