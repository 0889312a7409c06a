#include "ClienteServidor/Facturacion/designs/DisenosEstandar.h"

#include <QDir>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "ClienteServidor/Facturacion/schema/ArchivoFormato.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/print/IBCuadricula.h"

namespace {

const QString kCabVentas = QStringLiteral("TemCabVentas");
const QString kLinVentas = QStringLiteral("TemLinVentas");
const QString kCabPedidos = QStringLiteral("TemCabPedidosVentas");
const QString kLinPedidos = QStringLiteral("TemLinPedidosVentas");
const QString kRecibos = QStringLiteral("TemRecibosVentas");
const QString kCabCompras = QStringLiteral("TemCabCompras");
const QString kLinCompras = QStringLiteral("TemLinCompras");
const QString kCabPedidosCompras = QStringLiteral("TemCabPedidosCompras");
const QString kLinPedidosCompras = QStringLiteral("TemLinPedidosCompras");
const QString kPagos = QStringLiteral("TesoreriaPagos");

// A new box's fill colour is white, but the export file does not carry colours: a design read
// back from its file holds 0, and that is what the designer then saves.
const QString kColor = QStringLiteral("0");

// Places objects and boxes on the grid of a design's paper. Boxes are drawn 3 pixels outside the
// cells they frame, so that their edges do not touch the texts.
class Composicion {
public:
    explicit Composicion(DisenoEstandar& d) : d_(d), cw_(d.AnchoColumna()), lh_(d.AltoLinea()) {}

    void Texto(TTipoParte parte, int linea, int columna, int ancho, const QString& texto, int tamano = 9,
               TEstilosFuente estilo = efNegrita, TTipoJustificado justificado = tjIzquierda) {
        ObjetoEstandar o;
        o.Parte = parte;
        o.Tipo = toTexto;
        o.Linea = linea;
        o.Columna = columna;
        o.Ancho = ancho;
        o.Texto = texto;
        o.Justificado = justificado;
        o.TamanoFuente = tamano;
        o.Estilo = estilo;
        d_.Objetos.push_back(o);
    }
    // The issuer's block from the company's data, one line each from `linea`: name, NIF, address,
    // postal code and town, province. The printer fills these fields whatever the source.
    void Emisor(TTipoParte parte, int linea, int columna, int ancho, const QString& fuente) {
        int l = linea;
        for (const char* campo :
             {"NombreEmpresa", "NifEmpresa", "DireccionEmpresa", "PostalPoblacionEmpresa", "ProvinciaEmpresa"}) {
            Campo(parte, l, columna, ancho, fuente, QLatin1String(campo), tpSinPicture, 9,
                  l == linea ? efNegrita : TEstilosFuente());
            ++l;
        }
    }
    // A label right-aligned over a column of amounts.
    void Titulo(TTipoParte parte, int linea, int columna, int ancho, const QString& texto) {
        Texto(parte, linea, columna, ancho, texto, 9, efNegrita, tjDerecha);
    }
    void Campo(TTipoParte parte, int linea, int columna, int ancho, const QString& fuente, const QString& campo,
               TTipoPicture picture = tpSinPicture, int tamano = 9, TEstilosFuente estilo = {}) {
        ObjetoEstandar o;
        o.Parte = parte;
        o.Tipo = toCampo;
        o.Linea = linea;
        o.Columna = columna;
        o.Ancho = ancho;
        o.Fuente = fuente;
        o.Campo = campo;
        o.Picture = picture;
        // Numbers line up on the right of their column.
        o.Justificado = picture == tpSinPicture ? tjIzquierda : tjDerecha;
        o.TamanoFuente = tamano;
        o.Estilo = estilo;
        d_.Objetos.push_back(o);
    }
    // A frame around the cells of lines l1 to l2 and columns c1 to c2.
    void Marco(int l1, int c1, int l2, int c2, TTipoCuadro tipo = tcRectoSinSombra) {
        const int x1 = Izquierda(c1) - 3, x2 = Izquierda(c2 + 1) + 3;
        const int y1 = Arriba(l1) - 3, y2 = Arriba(l2) + GeometriaDiseno::AltoObjeto + 3;
        Cuadro(tipo, QRect(x1, y1, x2 - x1, y2 - y1));
    }
    // A horizontal line from column c1 to c2, where a frame starting at line `linea` has its top.
    // Lines stop one pixel short of a frame's far edge, which a rectangle leaves out.
    void LineaHorizontal(int linea, int c1, int c2) {
        const int x1 = Izquierda(c1) - 3, x2 = Izquierda(c2 + 1) + 2;
        Cuadro(tcLineaHorizontal, QRect(x1, Arriba(linea) - 5, x2 - x1, 4));
    }
    // A vertical line through the middle of column `columna`, from the top of a frame starting at
    // line l1 to the bottom of one ending at line l2.
    void LineaVertical(int columna, int l1, int l2) {
        const int x = Izquierda(columna) + cw_ / 2;
        const int y1 = Arriba(l1) - 3, y2 = Arriba(l2) + GeometriaDiseno::AltoObjeto + 2;
        Cuadro(tcLineaVertical, QRect(x - 2, y1, 4, y2 - y1));
    }

    // The designer keeps its objects in the order it reads them: by line, then column.
    void Termina() {
        std::stable_sort(d_.Objetos.begin(), d_.Objetos.end(), [](const ObjetoEstandar& a, const ObjetoEstandar& b) {
            return std::tie(a.Linea, a.Columna) < std::tie(b.Linea, b.Columna);
        });
    }

private:
    int Izquierda(int columna) const { return (columna - 1) * cw_ + GeometriaDiseno::Margen; }
    int Arriba(int linea) const { return (linea - 1) * lh_ + GeometriaDiseno::Margen; }
    void Cuadro(TTipoCuadro tipo, const QRect& canvas) {
        CuadroEstandar c;
        c.Tipo = tipo;
        c.Canvas = canvas;
        d_.Cuadros.push_back(c);
    }

    DisenoEstandar& d_;
    const int cw_;
    const int lh_;
};

DisenoEstandar Nuevo(const QString& fichero, const QString& documento, TPapelImpresora papel, int primera, int ultima) {
    DisenoEstandar d;
    d.Fichero = fichero;
    d.Documento = documento;
    d.Papel = papel;
    d.AlturaPaginaFilas = d.Lineas();
    d.AnchuraColumnas = d.Columnas();
    d.PrimeraLineas = primera;
    d.UltimaLineas = ultima;
    return d;
}

// ---- the A4 documents: invoice, delivery note, order and quote

struct DocumentoA4 {
    QString Fichero, Documento, Titulo;
    QString Cabecera, Lineas;                        // the sources
    std::vector<std::pair<QString, QString>> Datos;  // label and field of the document data
    std::vector<QString> Cliente;                    // the customer's block
    QString Cantidad;                                // the quantity of a line
    QString TituloTotal, Total;
    bool DesgloseIva = false;  // bases and VAT per class, or one base and one VAT
    QString Base, Iva;         // without the breakdown
    QString NotaPie;           // a text below the totals
};

// 88 x 50 grid. Header on lines 2 to 13, body lines 14 to 39, totals on lines 41 to 46.
DisenoEstandar A4(const DocumentoA4& p) {
    DisenoEstandar d = Nuevo(p.Fichero, p.Documento, piA4, 14, 40);
    Composicion c(d);
    const TTipoParte cab = tpCabecera, lin = tpLinea, pie = tpPie;

    // The issuer in the rounded box, from the company's data; the title beside it.
    c.Marco(2, 2, 6, 44, tcRedondoSinSombra);
    c.Emisor(cab, 2, 3, 41, p.Cabecera);
    c.Marco(2, 50, 4, 87, tcRectoConSombra);
    c.Texto(cab, 3, 51, 36, p.Titulo, 14, efNegrita, tjCentro);

    c.Marco(8, 2, 11, 44);
    int linea = 8;
    for (const auto& [etiqueta, campo] : p.Datos) {
        c.Texto(cab, linea, 3, 12, etiqueta);
        c.Campo(cab, linea, 16, 28, p.Cabecera, campo);
        ++linea;
    }
    c.Marco(8, 48, 11, 87);
    linea = 8;
    for (const QString& campo : p.Cliente) {
        c.Campo(cab, linea, 49, 38, p.Cabecera, campo, tpSinPicture, 9, linea == 8 ? efNegrita : TEstilosFuente());
        ++linea;
    }

    // The lines' grid: titles, a rule below them, a rule between columns.
    c.Marco(13, 2, 39, 87);
    c.LineaHorizontal(14, 2, 87);
    for (int separador : {15, 50, 60, 71, 77}) c.LineaVertical(separador, 13, 39);
    c.Texto(cab, 13, 3, 12, QStringLiteral("Código"));
    c.Texto(cab, 13, 16, 34, QStringLiteral("Descripción"));
    c.Titulo(cab, 13, 51, 9, QStringLiteral("Cantidad"));
    c.Titulo(cab, 13, 61, 10, QStringLiteral("Precio"));
    c.Titulo(cab, 13, 72, 5, QStringLiteral("% IVA"));
    c.Titulo(cab, 13, 78, 10, QStringLiteral("Importe"));
    c.Campo(lin, 14, 3, 12, p.Lineas, QStringLiteral("Articulo"));
    c.Campo(lin, 14, 16, 34, p.Lineas, QStringLiteral("Denominacion"));
    c.Campo(lin, 14, 51, 9, p.Lineas, p.Cantidad, tpDecimal2);
    c.Campo(lin, 14, 61, 10, p.Lineas, QStringLiteral("Precio"), tpEuros);
    c.Campo(lin, 14, 72, 5, p.Lineas, QStringLiteral("Iva"), tpDecimal2);
    c.Campo(lin, 14, 78, 10, p.Lineas, QStringLiteral("Importe"), tpEuros);

    // Totals. The frames belong to the header, which draws its boxes on every page; the footer
    // prints its values on the last page only.
    if (p.DesgloseIva) {
        c.Marco(41, 2, 44, 57);
        c.LineaHorizontal(42, 2, 57);
        c.Titulo(pie, 41, 3, 16, QStringLiteral("Base Imponible"));
        c.Titulo(pie, 41, 20, 6, QStringLiteral("% IVA"));
        c.Titulo(pie, 41, 27, 12, QStringLiteral("Cuota IVA"));
        c.Titulo(pie, 41, 40, 6, QStringLiteral("% R.E."));
        c.Titulo(pie, 41, 47, 10, QStringLiteral("Cuota R.E."));
        for (int clase = 1; clase <= 3; ++clase) {
            const QString n = QString::number(clase);
            c.Campo(pie, 41 + clase, 3, 16, p.Cabecera, QStringLiteral("Base") + n, tpEuros);
            c.Campo(pie, 41 + clase, 20, 6, p.Cabecera, QStringLiteral("TantoIva") + n, tpDecimal2);
            c.Campo(pie, 41 + clase, 27, 12, p.Cabecera, QStringLiteral("Iva") + n, tpEuros);
            c.Campo(pie, 41 + clase, 40, 6, p.Cabecera, QStringLiteral("TantoRe") + n, tpDecimal2);
            c.Campo(pie, 41 + clase, 47, 10, p.Cabecera, QStringLiteral("Re") + n, tpEuros);
        }
    } else {
        c.Marco(41, 2, 44, 40);
        c.LineaHorizontal(42, 2, 40);
        c.Titulo(pie, 41, 3, 16, QStringLiteral("Base Imponible"));
        c.Titulo(pie, 41, 22, 16, QStringLiteral("Cuota IVA"));
        c.Campo(pie, 43, 3, 16, p.Cabecera, p.Base, tpEuros);
        c.Campo(pie, 43, 22, 16, p.Cabecera, p.Iva, tpEuros);
    }
    c.Marco(41, 60, 44, 87);
    c.LineaHorizontal(42, 60, 87);
    c.Texto(pie, 41, 61, 26, p.TituloTotal, 10, efNegrita, tjCentro);
    c.Campo(pie, 43, 61, 26, p.Cabecera, p.Total, tpEuros, 12, efNegrita);
    if (!p.NotaPie.isEmpty()) c.Texto(pie, 46, 3, 30, p.NotaPie);
    c.Termina();
    return d;
}

DisenoEstandar Factura() {
    DocumentoA4 p;
    p.Fichero = QStringLiteral("Factura.for");
    p.Documento = QStringLiteral("Factura");
    p.Titulo = QStringLiteral("FACTURA");
    p.Cabecera = kCabVentas;
    p.Lineas = kLinVentas;
    p.Datos = {{QStringLiteral("Factura Nº"), QStringLiteral("PintaFactura")},
               {QStringLiteral("Fecha"), QStringLiteral("FechaFra")},
               {QStringLiteral("Cliente"), QStringLiteral("Codigo")},
               {QStringLiteral("N.I.F."), QStringLiteral("Nif")}};
    p.Cliente = {QStringLiteral("Denominacion"), QStringLiteral("Direccion"), QStringLiteral("PoblacionPostal"),
                 QStringLiteral("Provincia")};
    p.Cantidad = QStringLiteral("Unidades");
    p.DesgloseIva = true;
    p.TituloTotal = QStringLiteral("TOTAL FACTURA");
    p.Total = QStringLiteral("Totales");
    return A4(p);
}

DisenoEstandar Albaran() {
    DocumentoA4 p;
    p.Fichero = QStringLiteral("Albaran.for");
    p.Documento = QStringLiteral("Albaran");
    p.Titulo = QStringLiteral("ALBARÁN");
    p.Cabecera = kCabVentas;
    p.Lineas = kLinVentas;
    p.Datos = {{QStringLiteral("Albarán Nº"), QStringLiteral("Albaran")},
               {QStringLiteral("Fecha"), QStringLiteral("FechaAlb")},
               {QStringLiteral("Cliente"), QStringLiteral("Codigo")},
               {QStringLiteral("N.I.F."), QStringLiteral("Nif")}};
    p.Cliente = {QStringLiteral("Denominacion"), QStringLiteral("Direccion"), QStringLiteral("PoblacionPostal"),
                 QStringLiteral("Provincia")};
    p.Cantidad = QStringLiteral("Unidades");
    p.DesgloseIva = true;
    p.TituloTotal = QStringLiteral("TOTAL ALBARÁN");
    p.Total = QStringLiteral("Totales");
    p.NotaPie = QStringLiteral("Recibí Conforme:");
    return A4(p);
}

// ---- purchases: the entry (one invoice over its delivery notes) and the delivery note; the
// company heads the page, the supplier's block is where a sale has its customer's.

DocumentoA4 Compras(const QString& fichero, const QString& documento, const QString& titulo) {
    DocumentoA4 p;
    p.Fichero = fichero;
    p.Documento = documento;
    p.Titulo = titulo;
    p.Cabecera = kCabCompras;
    p.Lineas = kLinCompras;
    p.Cliente = {QStringLiteral("Denominacion"), QStringLiteral("Direccion"), QStringLiteral("PoblacionPostal"),
                 QStringLiteral("Nif")};
    p.Cantidad = QStringLiteral("Unidades");
    p.DesgloseIva = true;
    p.Total = QStringLiteral("Totales");
    return p;
}

DisenoEstandar EntradaCompras() {
    DocumentoA4 p = Compras(QStringLiteral("FacturaCompras.for"), QStringLiteral("Factura"),
                            QStringLiteral("ENTRADA COMPRAS"));
    p.Datos = {{QStringLiteral("Entrada Nº"), QStringLiteral("Entrada")},
               {QStringLiteral("Fecha"), QStringLiteral("FechaFra")},
               {QStringLiteral("Proveedor"), QStringLiteral("Codigo")},
               {QStringLiteral("Su Factura"), QStringLiteral("SuFactura")}};
    p.TituloTotal = QStringLiteral("TOTAL ENTRADA");
    DisenoEstandar d = A4(p);
    d.Genero = QStringLiteral("Compras");
    return d;
}

DisenoEstandar AlbaranCompras() {
    DocumentoA4 p = Compras(QStringLiteral("AlbaranCompras.for"), QStringLiteral("Albaran"),
                            QStringLiteral("ALBARÁN COMPRAS"));
    p.Datos = {{QStringLiteral("Albarán Nº"), QStringLiteral("Albaran")},
               {QStringLiteral("Fecha"), QStringLiteral("FechaAlb")},
               {QStringLiteral("Proveedor"), QStringLiteral("Codigo")},
               {QStringLiteral("Su Albarán"), QStringLiteral("SuAlbaran")}};
    p.TituloTotal = QStringLiteral("TOTAL ALBARÁN");
    DisenoEstandar d = A4(p);
    d.Genero = QStringLiteral("Compras");
    return d;
}

// The purchase order and quote sent to the supplier: the supplier's block where a sale has its
// customer's, the totals as the order screen stores them before printing.
DocumentoA4 PedidoCompras(const QString& fichero, const QString& documento, const QString& titulo) {
    DocumentoA4 p;
    p.Fichero = fichero;
    p.Documento = documento;
    p.Titulo = titulo;
    p.Cabecera = kCabPedidosCompras;
    p.Lineas = kLinPedidosCompras;
    p.Cliente = {QStringLiteral("Denominacion"), QStringLiteral("Direccion"), QStringLiteral("Poblacion"),
                 QStringLiteral("Nif")};
    p.Cantidad = QStringLiteral("Unidades");
    p.Base = QStringLiteral("TotalImporte");
    p.Iva = QStringLiteral("TotalIva");
    p.Total = QStringLiteral("Total");
    return p;
}

DisenoEstandar PedidoComprasEstandar() {
    DocumentoA4 p = PedidoCompras(QStringLiteral("PedidoCompras.for"), QStringLiteral("Pedido"),
                                  QStringLiteral("PEDIDO COMPRAS"));
    p.Datos = {{QStringLiteral("Pedido Nº"), QStringLiteral("Pedido")},
               {QStringLiteral("Fecha"), QStringLiteral("FechaPedido")},
               {QStringLiteral("Entrega"), QStringLiteral("FechaEntregaPedido")},
               {QStringLiteral("Proveedor"), QStringLiteral("Codigo")}};
    p.TituloTotal = QStringLiteral("TOTAL PEDIDO");
    DisenoEstandar d = A4(p);
    d.Genero = QStringLiteral("Compras");
    return d;
}

DisenoEstandar PresupuestoCompras() {
    DocumentoA4 p = PedidoCompras(QStringLiteral("PresupuestoCompras.for"), QStringLiteral("Presupuesto"),
                                  QStringLiteral("PRESUPUESTO COMPRAS"));
    p.Datos = {{QStringLiteral("Presupuesto"), QStringLiteral("Presupuesto")},
               {QStringLiteral("Fecha"), QStringLiteral("FechaPedido")},
               {QStringLiteral("Proveedor"), QStringLiteral("Codigo")}};
    p.TituloTotal = QStringLiteral("TOTAL PRESUPUESTO");
    DisenoEstandar d = A4(p);
    d.Genero = QStringLiteral("Compras");
    return d;
}

DocumentoA4 PedidoVentas(const QString& fichero, const QString& documento, const QString& titulo) {
    DocumentoA4 p;
    p.Fichero = fichero;
    p.Documento = documento;
    p.Titulo = titulo;
    p.Cabecera = kCabPedidos;
    p.Lineas = kLinPedidos;
    p.Cliente = {QStringLiteral("Denominacion"), QStringLiteral("Direccion"), QStringLiteral("Poblacion"),
                 QStringLiteral("Provincia")};
    p.Cantidad = QStringLiteral("Unidades");
    p.Base = QStringLiteral("TotalImporte");
    p.Iva = QStringLiteral("TotalIva");
    p.Total = QStringLiteral("Total");
    return p;
}

DisenoEstandar Pedido() {
    DocumentoA4 p = PedidoVentas(QStringLiteral("Pedido.for"), QStringLiteral("Pedido"), QStringLiteral("PEDIDO"));
    p.Datos = {{QStringLiteral("Pedido Nº"), QStringLiteral("Pedido")},
               {QStringLiteral("Fecha"), QStringLiteral("FechaPedido")},
               {QStringLiteral("Entrega"), QStringLiteral("FechaEntregaPedido")},
               {QStringLiteral("Cliente"), QStringLiteral("Codigo")}};
    p.TituloTotal = QStringLiteral("TOTAL PEDIDO");
    return A4(p);
}

DisenoEstandar Presupuesto() {
    DocumentoA4 p =
        PedidoVentas(QStringLiteral("Presupuesto.for"), QStringLiteral("Presupuesto"), QStringLiteral("PRESUPUESTO"));
    p.Datos = {{QStringLiteral("Presupuesto"), QStringLiteral("Presupuesto")},
               {QStringLiteral("Fecha"), QStringLiteral("FechaPedido")},
               {QStringLiteral("Cliente"), QStringLiteral("Codigo")},
               {QStringLiteral("N.I.F."), QStringLiteral("Nif")}};
    // A quote's lines carry the quoted units.
    p.Cantidad = QStringLiteral("UnidadesPresupuesto");
    p.TituloTotal = QStringLiteral("TOTAL PRESUPUESTO");
    p.NotaPie = QStringLiteral("Conforme el Cliente:");
    return A4(p);
}

// ---- receipt: the bank's standard form, 80 x 24; printed without lines, one receipt a page

DisenoEstandar Recibo() {
    DisenoEstandar d = Nuevo(QStringLiteral("Recibo.for"), QStringLiteral("Recibo"), piReciboNormalizado, 10, 12);
    // Measured in the page's pixels, so that a graphic output spaces its lines as the grid does.
    d.AlturaPaginaPixels = 433;
    Composicion c(d);
    const TTipoParte cab = tpCabecera, lin = tpLinea, pie = tpPie;
    const QString& r = kRecibos;

    c.Marco(2, 2, 21, 79);
    c.Texto(cab, 2, 3, 10, QStringLiteral("RECIBO"), 12);
    c.Texto(cab, 2, 28, 10, QStringLiteral("Nº Recibo"));
    c.Campo(cab, 2, 39, 8, r, QStringLiteral("NumeroRecibo"));
    c.Texto(cab, 2, 50, 8, QStringLiteral("Importe"));
    c.Campo(cab, 2, 60, 18, r, QStringLiteral("Importe"), tpEuros, 12, efNegrita);
    c.LineaHorizontal(4, 2, 79);
    c.Texto(cab, 4, 3, 10, QStringLiteral("Factura"));
    c.Campo(cab, 4, 14, 12, r, QStringLiteral("Factura"));
    c.Texto(cab, 4, 28, 10, QStringLiteral("Fecha"));
    c.Campo(cab, 4, 39, 10, r, QStringLiteral("FechaFra"));
    c.Texto(cab, 4, 52, 12, QStringLiteral("Vencimiento"));
    c.Campo(cab, 4, 65, 10, r, QStringLiteral("Vencimiento"));
    c.Texto(cab, 6, 3, 10, QStringLiteral("Cliente"));
    c.Campo(cab, 6, 14, 40, r, QStringLiteral("Denominacion"), tpSinPicture, 9, efNegrita);
    c.Texto(cab, 6, 56, 7, QStringLiteral("N.I.F."));
    c.Campo(cab, 6, 64, 15, r, QStringLiteral("Nif"));
    c.Campo(cab, 7, 14, 50, r, QStringLiteral("Direccion"));
    c.Campo(cab, 8, 14, 50, r, QStringLiteral("Poblacion"));
    c.Campo(cab, 9, 14, 30, r, QStringLiteral("Provincia"));
    // The document printer needs a body; a receipt run gives it no lines.
    c.Campo(lin, 10, 14, 40, r, QStringLiteral("NombreFormaPago"));

    c.LineaHorizontal(13, 2, 79);
    c.Texto(pie, 13, 3, 14, QStringLiteral("La cantidad de"));
    c.Campo(pie, 13, 18, 60, r, QStringLiteral("ImporteLetrasA"));
    c.Texto(pie, 15, 3, 10, QStringLiteral("Banco"));
    c.Campo(pie, 15, 14, 40, r, QStringLiteral("NombreBanco"));
    c.Texto(pie, 16, 3, 10, QStringLiteral("Cuenta"));
    c.Campo(pie, 16, 14, 4, r, QStringLiteral("EntidadBanco"));
    c.Campo(pie, 16, 19, 4, r, QStringLiteral("SucursalBanco"));
    c.Campo(pie, 16, 24, 2, r, QStringLiteral("DigitoControl"));
    c.Campo(pie, 16, 27, 10, r, QStringLiteral("CuentaBanco"));
    c.Texto(pie, 17, 3, 10, QStringLiteral("Domicilio"));
    c.Campo(pie, 17, 14, 40, r, QStringLiteral("DireccionBanco"));
    c.Campo(pie, 18, 14, 40, r, QStringLiteral("PoblacionBanco"));
    // The issuer beside the bank, above the signature.
    c.Emisor(pie, 14, 56, 23, r);
    c.Texto(pie, 19, 58, 20, QStringLiteral("Firma"), 9, efNegrita, tjCentro);
    c.Termina();
    return d;
}

// ---- the cheque and the promissory note of a purchase receipt: one per receipt, no lines; the
// amount in words in its two parts, the issue day in words and the months by name

void PagoComun(Composicion& c, const QString& r) {
    const TTipoParte cab = tpCabecera, pie = tpPie;
    c.Texto(cab, 4, 50, 8, QStringLiteral("Euros"));
    c.Campo(cab, 4, 59, 18, r, QStringLiteral("Pago"), tpEuros, 12, efNegrita);
    c.Texto(cab, 6, 3, 12, QStringLiteral("Páguese a"));
    c.Campo(cab, 6, 16, 50, r, QStringLiteral("Denominacion"), tpSinPicture, 9, efNegrita);
    c.Texto(cab, 7, 3, 12, QStringLiteral("La cantidad"));
    // The words run to the paper's last column and their second line starts under the label, so
    // that amounts into the hundreds of millions fit the two lines of the narrow cheque paper.
    c.Campo(cab, 7, 15, 65, r, QStringLiteral("ImporteLetrasA"));
    c.Campo(cab, 8, 3, 77, r, QStringLiteral("ImporteLetrasB"));
    // The document printer needs a body; a cheque run gives it no lines.
    c.Campo(tpLinea, 12, 16, 20, r, QStringLiteral("MedioPago"));
    c.Texto(pie, 15, 3, 8, QStringLiteral("Cuenta"));
    c.Campo(pie, 15, 12, 12, r, QStringLiteral("CodigoCuentas"));
    c.Texto(pie, 17, 58, 20, QStringLiteral("Firma"), 9, efNegrita, tjCentro);
}

DisenoEstandar TalonCompras() {
    DisenoEstandar d = Nuevo(QStringLiteral("TalonCompras.for"), QStringLiteral("Talón"), piTalon, 11, 14);
    d.Genero = QStringLiteral("Compras");
    Composicion c(d);
    const TTipoParte cab = tpCabecera;
    const QString& r = kPagos;
    c.Texto(cab, 2, 3, 10, QStringLiteral("TALÓN"), 12);
    PagoComun(c, r);
    c.Texto(cab, 10, 3, 4, QStringLiteral("a"));
    c.Campo(cab, 10, 8, 20, r, QStringLiteral("DiaEmision"));
    c.Texto(cab, 10, 29, 3, QStringLiteral("de"));
    c.Campo(cab, 10, 33, 12, r, QStringLiteral("MesEmision"));
    c.Texto(cab, 10, 46, 3, QStringLiteral("de"));
    c.Campo(cab, 10, 50, 4, r, QStringLiteral("AnoEmision"));
    c.Termina();
    return d;
}

DisenoEstandar PagareCompras() {
    DisenoEstandar d = Nuevo(QStringLiteral("PagareCompras.for"), QStringLiteral("Pagaré"), PiPagare, 11, 14);
    d.Genero = QStringLiteral("Compras");
    Composicion c(d);
    const TTipoParte cab = tpCabecera;
    const QString& r = kPagos;
    c.Texto(cab, 2, 3, 10, QStringLiteral("PAGARÉ"), 12);
    c.Texto(cab, 2, 40, 12, QStringLiteral("Vencimiento"));
    c.Campo(cab, 2, 53, 2, r, QStringLiteral("DiaVencimiento"), tpEntero);
    c.Campo(cab, 2, 56, 12, r, QStringLiteral("MesVencimiento"));
    c.Campo(cab, 2, 69, 4, r, QStringLiteral("AnoVencimiento"), tpEntero);
    PagoComun(c, r);
    c.Texto(cab, 10, 3, 4, QStringLiteral("a"));
    c.Campo(cab, 10, 8, 20, r, QStringLiteral("DiaEmision"));
    c.Texto(cab, 10, 29, 3, QStringLiteral("de"));
    c.Campo(cab, 10, 33, 12, r, QStringLiteral("MesEmision"));
    c.Texto(cab, 10, 46, 3, QStringLiteral("de"));
    c.Campo(cab, 10, 50, 4, r, QStringLiteral("AnoEmision"));
    c.Termina();
    return d;
}

// ---- ticket: the counter's raw matrix roll printer, 30 columns. Text only: a matrix run
// draws no boxes, so the rules are rows of "-".

DisenoEstandar Ticket() {
    DisenoEstandar d = Nuevo(QStringLiteral("Ticket.for"), QStringLiteral("Ticket"), piRolloTicket, 8, 9);
    Composicion c(d);
    const TTipoParte cab = tpCabecera, lin = tpLinea, pie = tpPie;
    const TEstilosFuente normal;
    const QString raya(30, u'-');

    c.Campo(cab, 1, 1, 30, kCabVentas, QStringLiteral("NombreEmpresa"));
    c.Campo(cab, 2, 1, 30, kCabVentas, QStringLiteral("NifEmpresa"));
    c.Texto(cab, 4, 1, 10, QStringLiteral("Ticket Nº"), 9, normal);
    c.Campo(cab, 4, 12, 12, kCabVentas, QStringLiteral("PintaTicket"));
    c.Texto(cab, 5, 1, 10, QStringLiteral("Fecha"), 9, normal);
    c.Campo(cab, 5, 12, 10, kCabVentas, QStringLiteral("FechaTic"));
    c.Campo(cab, 3, 1, 30, kCabVentas, QStringLiteral("Denominacion"));
    c.Texto(cab, 6, 1, 16, QStringLiteral("Descripción"), 9, normal);
    c.Texto(cab, 6, 17, 5, QStringLiteral("Cant."), 9, normal, tjDerecha);
    c.Texto(cab, 6, 23, 8, QStringLiteral("Importe"), 9, normal, tjDerecha);
    c.Texto(cab, 7, 1, 30, raya, 9, normal);
    c.Campo(lin, 8, 1, 16, kLinVentas, QStringLiteral("Denominacion"));
    c.Campo(lin, 8, 18, 4, kLinVentas, QStringLiteral("Unidades"), tpDecimal2);
    c.Campo(lin, 8, 23, 8, kLinVentas, QStringLiteral("Importe"), tpEuros);

    // A roll moves its footer below the last line by the second footer item.
    c.Texto(pie, 11, 1, 30, raya, 9, normal);
    c.Texto(pie, 12, 1, 12, QStringLiteral("TOTAL EUROS"), 9, normal);
    c.Campo(pie, 12, 18, 13, kCabVentas, QStringLiteral("Totales"), tpEuros);
    c.Texto(pie, 13, 1, 12, QStringLiteral("Entregado"), 9, normal);
    c.Campo(pie, 13, 22, 9, kCabVentas, QStringLiteral("Entrega"), tpEuros);
    c.Texto(pie, 14, 1, 12, QStringLiteral("Cambio"), 9, normal);
    c.Campo(pie, 14, 22, 9, kCabVentas, QStringLiteral("Devuelta"), tpEuros);
    c.Texto(pie, 16, 1, 30, QStringLiteral("Gracias por su visita"), 9, normal);
    c.Termina();
    return d;
}

// ---- declaration of conformity of the goods of a delivery note

DisenoEstandar Declaracion() {
    DisenoEstandar d =
        Nuevo(QStringLiteral("NuevaDeclaracion.for"), QStringLiteral("Albaran"), piDeclaracionConformidad, 24, 60);
    d.Formato = 9;
    Composicion c(d);
    const TTipoParte cab = tpCabecera, lin = tpLinea, pie = tpPie;
    const TEstilosFuente normal;

    c.Marco(3, 4, 5, 85, tcRectoConSombra);
    c.Texto(cab, 4, 5, 80, QStringLiteral("DECLARACIÓN DE CONFORMIDAD"), 14, efNegrita, tjCentro);
    c.Marco(8, 4, 14, 85);
    c.Texto(cab, 8, 5, 12, QStringLiteral("Cliente:"));
    c.Campo(cab, 8, 18, 60, kCabVentas, QStringLiteral("Denominacion"), tpSinPicture, 9, efNegrita);
    c.Texto(cab, 9, 5, 12, QStringLiteral("N.I.F.:"));
    c.Campo(cab, 9, 18, 15, kCabVentas, QStringLiteral("Nif"));
    c.Texto(cab, 10, 5, 12, QStringLiteral("Dirección:"));
    c.Campo(cab, 10, 18, 60, kCabVentas, QStringLiteral("Direccion"));
    c.Campo(cab, 11, 18, 60, kCabVentas, QStringLiteral("PoblacionPostal"));
    c.Campo(cab, 12, 18, 40, kCabVentas, QStringLiteral("Provincia"));
    c.Texto(cab, 14, 5, 12, QStringLiteral("Albarán Nº:"));
    c.Campo(cab, 14, 18, 12, kCabVentas, QStringLiteral("Albaran"));
    c.Texto(cab, 14, 34, 7, QStringLiteral("Fecha:"));
    c.Campo(cab, 14, 42, 10, kCabVentas, QStringLiteral("FechaAlb"));
    c.Texto(cab, 17, 5, 80,
            QStringLiteral("Declaramos bajo nuestra exclusiva responsabilidad que los productos que se relacionan"), 9,
            normal);
    c.Texto(cab, 18, 5, 80,
            QStringLiteral("a continuación, suministrados con el albarán indicado, son conformes con los requisitos"),
            9, normal);
    c.Texto(cab, 19, 5, 80, QStringLiteral("de la normativa que les es de aplicación."), 9, normal);
    c.Texto(cab, 22, 5, 14, QStringLiteral("Código"));
    c.Texto(cab, 22, 20, 50, QStringLiteral("Descripción"));
    c.Titulo(cab, 22, 72, 12, QStringLiteral("Cantidad"));
    c.LineaHorizontal(24, 4, 85);
    c.Campo(lin, 24, 5, 14, kLinVentas, QStringLiteral("Articulo"));
    c.Campo(lin, 24, 20, 50, kLinVentas, QStringLiteral("Denominacion"));
    c.Campo(lin, 24, 72, 12, kLinVentas, QStringLiteral("Unidades"), tpDecimal2);

    c.Texto(pie, 62, 5, 80, QStringLiteral("Y para que así conste, firmamos la presente declaración."), 9, normal);
    c.Texto(pie, 65, 5, 7, QStringLiteral("Fecha:"));
    c.Campo(pie, 65, 13, 10, kCabVentas, QStringLiteral("FechaAlb"));
    c.Texto(pie, 65, 50, 20, QStringLiteral("Firma y sello:"));
    // In the header: the printer draws header boxes in pixels, footer boxes in text cells.
    c.Marco(67, 50, 75, 85);
    c.Termina();
    return d;
}

// The dot-matrix settings a new field gets: empty on the papers whose fields start in the
// Windows font, "Normal" on the others; texts and pictures keep them empty.
bool FuenteWindowsCampos(TPapelImpresora papel) { return papel == piA4 || papel == piFolio || papel == piA5; }

FilaDiseno FilaBase(const DisenoEstandar& d) {
    FilaDiseno f;
    f.Genero = d.Genero;
    f.Formato = d.Formato;
    f.Documento = d.Documento;
    return f;
}

FilaDiseno Item(const DisenoEstandar& d, const QString& objeto) {
    FilaDiseno f = FilaBase(d);
    f.Parte = QStringLiteral("Configuracion");
    f.Objeto = objeto;
    return f;
}

}  // namespace

int DisenoEstandar::Columnas() const { return TIBCuadricula::MedidasPapel(Papel).Columnas; }
int DisenoEstandar::Lineas() const { return TIBCuadricula::MedidasPapel(Papel).Filas; }
int DisenoEstandar::AltoPagina() const { return TIBCuadricula::MedidasPapel(Papel).AltoPagina; }
// The designer places objects on the cells of its page grid, which rounds them (a Windows roll
// and a declaration get 15-pixel lines, where the printer truncates to 14).
int DisenoEstandar::AnchoColumna() const {
    return static_cast<int>(std::nearbyint(double(TIBCuadricula::AnchoPagina) / Columnas()));
}
int DisenoEstandar::AltoLinea() const { return static_cast<int>(std::nearbyint(double(AltoPagina()) / Lineas())); }

const std::vector<DisenoEstandar>& DisenosEstandar::Todos() {
    static const std::vector<DisenoEstandar> todos{Factura(),        Albaran(),        Pedido(), Presupuesto(),
                                                   Recibo(),         Ticket(),         EntradaCompras(),
                                                   AlbaranCompras(), PedidoComprasEstandar(), PresupuestoCompras(),
                                                   TalonCompras(),   PagareCompras(),  Declaracion()};
    return todos;
}

const DisenoEstandar* DisenosEstandar::Busca(const QString& fichero) {
    for (const DisenoEstandar& d : Todos())
        if (d.Fichero.compare(fichero, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

std::vector<FilaDiseno> DisenosEstandar::Filas(const DisenoEstandar& d) {
    std::vector<FilaDiseno> filas;
    const int cw = d.AnchoColumna(), lh = d.AltoLinea();

    for (const ObjetoEstandar& o : d.Objetos) {
        FilaDiseno f = FilaBase(d);
        const bool campo = o.Tipo == toCampo;
        f.Parte = NombresDiseno::ParteToNombre(o.Parte);
        f.Objeto = NombresDiseno::ObjetoToNombre(o.Tipo);
        f.TablaFuente = campo ? o.Fuente : QString();
        f.NombreCampo = campo ? o.Campo : QString();
        f.TipoPicture = TIBFunciones::PictureToNombre(campo ? o.Picture : tpSinPicture);
        f.Justificado = TIBFunciones::JustificadoToNombre(o.Justificado);
        // A field shows the title the field dialog gives it.
        f.Texto = campo ? QStringLiteral("  ") + o.Campo + QStringLiteral("<-") + o.Fuente : o.Texto;
        f.Columna = o.Columna;
        f.Linea = o.Linea;
        f.Ancho = o.Ancho;
        GeometriaDiseno::PonBordes(f, GeometriaDiseno::RectObjeto(o.Linea, o.Columna, o.Ancho, cw, lh));
        f.FontName = QStringLiteral("Courier New");
        f.FontSize = o.TamanoFuente;
        f.Color = kColor;
        f.FontStyle = TIBFunciones::EstiloToTexto(o.Estilo);
        if (campo && !FuenteWindowsCampos(d.Papel)) {
            f.EpsonAncho = QStringLiteral("Normal");
            f.EpsonEstilo = QStringLiteral("Normal");
        }
        filas.push_back(f);
    }

    for (const CuadroEstandar& c : d.Cuadros) {
        FilaDiseno f = FilaBase(d);
        f.Parte = NombresDiseno::ParteToNombre(c.Parte);
        f.Objeto = NombresDiseno::ObjetoToNombre(toCuadro);
        GeometriaDiseno::PonBordes(f, c.Canvas);
        f.CuadroLapiz = c.Lapiz;
        f.CuadroSombra = c.Sombra;
        f.CuadroEstilo = TIBFunciones::CuadroToNombre(c.Tipo);
        f.Color = kColor;
        filas.push_back(f);
    }

    const OpcionesDiseno& o = d.Opciones;
    for (const auto& [nombre, valor] : {std::pair{"IncluirAlbaranes", o.IncluirAlbaranes},
                                        {"Acumular", o.Acumular},
                                        {"OrdenarLineas", o.OrdenarLineas},
                                        {"IncluirContenedores", o.IncluirContenedores},
                                        {"ProteccionDatos", o.ProteccionDatos}}) {
        FilaDiseno f = Item(d, QLatin1String(nombre));
        f.Texto = valor;
        filas.push_back(f);
    }

    const auto pagina = [&](const char* nombre, int ancho) {
        FilaDiseno f = Item(d, QLatin1String(nombre));
        f.Ancho = ancho;
        return f;
    };
    // The body lines also keep the canvas top of their marker.
    const auto marcador = [&](const char* nombre, int linea) {
        FilaDiseno f = pagina(nombre, linea);
        f.Arriba = (linea - 1) * lh + GeometriaDiseno::Margen;
        return f;
    };
    filas.push_back(pagina("AlturaPaginaPixels", d.AlturaPaginaPixels));
    filas.push_back(pagina("AlturaPaginaFilas", d.AlturaPaginaFilas));
    filas.push_back(marcador("PrimeraLineas", d.PrimeraLineas));
    filas.push_back(marcador("UltimaLineas", d.UltimaLineas));
    filas.push_back(pagina("AnchuraColumnas", d.AnchuraColumnas));
    FilaDiseno papel = Item(d, QStringLiteral("PapelImpresora"));
    papel.Texto = TIBFunciones::PapelToNombre(d.Papel);
    filas.push_back(papel);
    return filas;
}

std::vector<FilaDiseno> DisenosEstandar::FilasFichero(const DisenoEstandar& diseno) {
    std::vector<FilaDiseno> filas = Filas(diseno);
    std::stable_sort(filas.begin(), filas.end(), [](const FilaDiseno& a, const FilaDiseno& b) {
        return std::tie(a.Linea, a.Columna) < std::tie(b.Linea, b.Columna);
    });
    return filas;
}

bool DisenosEstandar::EscribeFicheros(const QString& carpeta, QString* error) {
    const QDir dir(carpeta);
    for (const DisenoEstandar& d : Todos()) {
        QString motivo;
        if (!ArchivoFormato::Escribe(dir.filePath(d.Fichero), FilasFichero(d), &motivo)) {
            if (error) *error = QStringLiteral("%1: %2").arg(d.Fichero, motivo);
            return false;
        }
    }
    return true;
}
