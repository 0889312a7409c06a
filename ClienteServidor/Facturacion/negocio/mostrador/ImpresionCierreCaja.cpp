/*
 * Builds and prints a till's closing report for one day. LeeDatosDia and CargaDatosEmpresa fill a
 * DatosCierreCaja from the database. Imprime then either draws the LineasGraficas rows on a
 * QPrinter, or writes the LineasTexto lines to a port or spool file through core::ImpresoraRaw.
 * After a successful print it can cut the paper and hand the output to a terminal. Formato,
 * Derecha, Columna and Tipo give the numbers Spanish separators and fixed widths, so both layouts
 * line up in columns.
 */
#include "ClienteServidor/Facturacion/negocio/mostrador/ImpresionCierreCaja.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QLoggingCategory>
#include <QPainter>
#include <QPrinter>
#include <exception>

#include "ClienteServidor/Facturacion/datamodules/modulos/ImpresoraProcesos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/comun/ColumnasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/ValorConsulta.h"
#include "ClienteServidor/Facturacion/negocio/mostrador/LecturasTicket.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/ImpresoraRaw.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

Q_LOGGING_CATEGORY(lcCierreCaja, "dalmuro.negocio.cierrecaja")

namespace {

const QString kCuadre = QStringLiteral("CUADRE CAJA DEL DIA ");
// Day parameters are bound as a timestamp at midnight of that day.
fb::Value fecha(const QDate& d) { return fb::Value(QDateTime(d, QTime(0, 0))); }
using filas::Numero;
// Case-insensitive substring test, used for printer names.
bool contiene(const QString& texto, const char* parte) { return texto.toUpper().contains(QLatin1String(parte)); }

}  // namespace

QString ImpresionCierreCaja::Formato(double Valor, int Decimales) {
    const qint64 escala = Decimales == 2 ? 100 : 1;
    const qint64 entero = qRound64(std::abs(Valor) * static_cast<double>(escala));
    QString parteEntera = QString::number(entero / escala);
    for (int i = parteEntera.size() - 3; i > 0; i -= 3) parteEntera.insert(i, QLatin1Char('.'));
    QString texto = (Valor < 0 && entero != 0 ? QStringLiteral("-") : QString()) + parteEntera;
    if (Decimales == 2) texto += QLatin1Char(',') + QStringLiteral("%1").arg(entero % 100, 2, 10, QLatin1Char('0'));
    return texto;
}

// Right-aligns the formatted value by prefixing Relleno spaces and keeping the last Ancho
// characters. A value wider than Ancho loses its left part: "12.345,67" in width 6 becomes
// "345,67".
QString ImpresionCierreCaja::Derecha(double Valor, int Ancho, int Relleno, int Decimales) {
    return (QString(Relleno, QLatin1Char(' ')) + Formato(Valor, Decimales)).right(Ancho);
}

// Pads with spaces or truncates, so the result is always exactly Ancho characters.
QString ImpresionCierreCaja::Columna(const QString& Texto, int Ancho) {
    return Texto.leftJustified(Ancho, QLatin1Char(' '), true);
}

// Prints up to 15 significant digits with no trailing zeros and a comma for the decimal point. For
// example, 21 gives "21" and 10.5 gives "10,5".
QString ImpresionCierreCaja::Tipo(double Valor) {
    return QString::number(Valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Besides heading both layouts, the pixel width of this title sets the right edge of the values in
// Dibuja.
QString ImpresionCierreCaja::Titulo(const QDate& Dia, const QTime& Hora) {
    return kCuadre + FuncionesFechas::FechaCorta(Dia) + QStringLiteral("  ") +
           Hora.toString(QStringLiteral("HH:mm:ss"));
}

// A printer name containing "TERMINAL" sends output to the relay file. Otherwise the given port is
// used, or "LPT1:" when it is blank. A name containing COM1, COM2 or COM3 then overrides both,
// taking the first match. For example, "Terminal COM2" gives "COM2:" with Terminal false.
DestinoCierre ImpresionCierreCaja::Destino(const QString& Impresora, const QString& Puerto) {
    DestinoCierre d;
    if (contiene(Impresora, "TERMINAL")) {
        d.Terminal = true;
        d.Salida = ImpresoraProcesos::FicheroRelevo();
    } else {
        d.Salida = Puerto.trimmed().isEmpty() ? QStringLiteral("LPT1:") : Puerto;
    }
    for (const char* com : {"COM1", "COM2", "COM3"})
        if (contiene(Impresora, com)) {
            d.Salida = QLatin1String(com) + QLatin1Char(':');
            d.Terminal = false;
            break;
        }
    return d;
}

// Every header line starts with the kCondensado character. With several stores, the header is one
// line of company plus store name instead of the address block and till number.
QStringList ImpresionCierreCaja::LineasTexto(const DatosCierreCaja& D) {
    const QString c = QString(QLatin1Char(kCondensado));
    const FiguraArqueo& f = D.Figura;
    const QString dia = FuncionesFechas::FechaCorta(D.Dia);
    QStringList l;
    l << QString() << QString();
    if (!D.VariosAlmacenes) {
        l << c + D.Empresa.Nombre;
        if (!D.Empresa.Nif.isEmpty()) l << c + D.Empresa.Nif;
        if (!D.Empresa.Direccion.isEmpty()) l << c + D.Empresa.Direccion;
        if (!D.Empresa.Poblacion.isEmpty()) l << c + D.Empresa.Postal + QLatin1Char(' ') + D.Empresa.Poblacion;
        if (!D.Empresa.Provincia.isEmpty()) l << c + D.Empresa.Provincia;
        l << c + QStringLiteral("Numero Caja ") + QString::number(D.Caja);
    } else {
        l << c + D.Empresa.Nombre + QLatin1Char(' ') + D.NombreAlmacen;
    }
    l << Titulo(D.Dia, D.Hora) << QString(39, QLatin1Char('*'));
    l << QString() << QString() << QString() << QString();

    l << QStringLiteral("Total Ventas ....:       ") + Derecha(f.Ventas, 14)
      << QStringLiteral("Total Caja ......:       ") + Derecha(f.VentasCaja, 14)
      << QStringLiteral("Total Tarjetas ..:       ") + Derecha(f.Tarjetas, 14)
      << QStringLiteral("Total Cheque ....:       ") + Derecha(f.ChequeGourmet, 14)
      << QStringLiteral("Total A Cuenta ..:       ") + Derecha(f.ACuenta, 14)
      << QStringLiteral("Total Articulos .:       ") + Derecha(f.Prendas, 11, 13, 0)
      << QStringLiteral("Total Tickets ...:       ") + Derecha(f.Tickets, 11, 13, 0)
      << QStringLiteral("Pagos ...........:       ") + Derecha(f.Pagos, 11) << QString();

    l << QStringLiteral("Saldo Inicial ..........:") + Derecha(f.SaldoInicial, 14)
      << QStringLiteral("Debe quedar en CAJA ....:") + Derecha(f.DebeCaja, 14)
      << QStringLiteral("Queda realmente en CAJA.:") + Derecha(f.QuedaCaja, 14)
      << QStringLiteral("Descuadre producido ....:") + Derecha(f.Descuadre, 14)
      << QStringLiteral("Importe retirado .......:") + Derecha(f.Retirado, 14)
      << QStringLiteral("Quedan en CAJA .........:") + Derecha(f.DiaSiguiente, 14);

    l << QString(39, QLatin1Char('-')) << QString() << QString() << QString()
      << QStringLiteral("ALBARAN ENTREGA METALICO") << QString(24, QLatin1Char('-'))
      << QStringLiteral("DINERO ENTREGADO") << QStringLiteral("FECHA ENTREGA....:") + dia << QString() << QString();

    // One line is printed per credit voucher read in LeeDatosDia, then eight blank lines.
    if (D.HayArticuloAbono) {
        l << QStringLiteral("VALES DEVOLUCION A ENTREGAR") << QString(27, QLatin1Char('-'));
        for (double vale : D.Vales) l << Derecha(vale, 14);
        for (int i = 0; i < 8; ++i) l << QString();
    }

    if (!D.Pagos.empty()) {
        l << QStringLiteral("PAGOS A PROVEEDORES") << QString(19, QLatin1Char('-'));
        double total = 0;
        for (const PagoCaja& p : D.Pagos) {
            l << Columna(p.Observaciones, 15) + Derecha(p.Importe, 10);
            total += p.Importe;
        }
        // The padded literal is cut to 15 characters, so TOTAL lines up with the Columna width of
        // 15 used for each payment.
        l << QString(19, QLatin1Char('-')) << QStringLiteral("TOTAL                  ").left(15) + Derecha(total, 10);
        l << QString() << QString() << QString() << QString();
    }

    if (D.ResumenExtra) {
        l << QStringLiteral("RESUMEN EXTRA VENTAS") << QString(20, QLatin1Char('-'));
        // One row per payment method is printed, using the names and amounts filled by
        // LeeDatosDia.
        for (const auto& [nombre, importe] : D.VentasFormas)
            l << Columna(nombre, 10) + QLatin1Char(' ') + Derecha(importe, 10, 8);
        l << QStringLiteral("Albaranes: ") + Derecha(D.Albaranes, 10, 8);
    }
    l << QString() << QString() << QString() << QString();
    return l;
}

// Carries the same report as LineasTexto, but as label and value pairs whose values Dibuja
// right-aligns itself. Meal totals are added when VerComidas is set, and a VAT bases summary when
// ResumenBases is set. The extra sales summary and the voucher list are left out.
std::vector<ImpresionCierreCaja::LineaGrafica> ImpresionCierreCaja::LineasGraficas(const DatosCierreCaja& D) {
    const FiguraArqueo& f = D.Figura;
    std::vector<LineaGrafica> l;
    const auto texto = [&](const QString& t) { l.push_back({t, false, QString()}); };
    const auto valor = [&](const QString& t, double v) { l.push_back({t, true, Formato(v)}); };
    texto(QString());
    texto(QString());
    if (!D.VariosAlmacenes) {
        texto(D.Empresa.Nombre);
        if (!D.Empresa.Nif.isEmpty()) texto(D.Empresa.Nif);
        if (!D.Empresa.Direccion.isEmpty()) texto(D.Empresa.Direccion);
        if (!D.Empresa.Poblacion.isEmpty()) texto(D.Empresa.Postal + QLatin1Char(' ') + D.Empresa.Poblacion);
        if (!D.Empresa.Provincia.isEmpty()) texto(D.Empresa.Provincia);
        texto(QStringLiteral("Numero Caja ") + QString::number(D.Caja));
    } else {
        texto(D.Empresa.Nombre + QLatin1Char(' ') + D.NombreAlmacen);
    }
    texto(Titulo(D.Dia, D.Hora));
    texto(QString(41, QLatin1Char('*')));
    texto(QString());
    valor(QStringLiteral("Total Ventas ..........:"), f.Ventas);
    if (D.VerComidas) {
        valor(QStringLiteral("Total Almuerzo ........:       "), D.Comidas.Almuerzo);
        valor(QStringLiteral("Total Comida ..........:       "), D.Comidas.Comida);
        valor(QStringLiteral("Total Cena ............:       "), D.Comidas.Cena);
    }
    valor(QStringLiteral("Total Caja ............:       "), f.VentasCaja);
    valor(QStringLiteral("Total Tarjetas ........:       "), f.Tarjetas);
    valor(QStringLiteral("Total Cheque Go........:       "), f.ChequeGourmet);
    valor(QStringLiteral("Total A Cuenta ........:       "), f.ACuenta);
    valor(QStringLiteral("Total Articulos .......:          "), f.Prendas);
    valor(QStringLiteral("Total Tickets .........:          "), f.Tickets);
    valor(QStringLiteral("Pagos .................:          "), f.Pagos);
    texto(QString());
    valor(QStringLiteral("Saldo Inicial .........:"), f.SaldoInicial);
    valor(QStringLiteral("Debe quedar en CAJA ...:"), f.DebeCaja);
    valor(QStringLiteral("Queda realmente CAJA...:"), f.QuedaCaja);
    valor(QStringLiteral("Descuadre producido ...:"), f.Descuadre);
    valor(QStringLiteral("Importe retirado ......:"), f.Retirado);
    valor(QStringLiteral("Quedan en CAJA ........:"), f.DiaSiguiente);
    texto(QString(39, QLatin1Char('-')));
    valor(QStringLiteral("Caja - Pagos - Saldo Inicial:"), f.VentasCaja - f.Pagos);
    texto(QString());
    texto(QString());
    texto(QStringLiteral("ALBARAN ENTREGA METALICO"));
    texto(QString(24, QLatin1Char('-')));
    texto(QStringLiteral("DINERO ENTREGADO"));
    texto(QStringLiteral("FECHA ENTREGA....:") + FuncionesFechas::FechaCorta(D.Dia));
    texto(QString());
    texto(QString());

    // The bases block needs ResumenBases and at least one nonzero base. Within the block, each
    // zero base is skipped on its own.
    bool hayBases = false;
    for (double b : f.Bases) hayBases = hayBases || b != 0;
    if (D.ResumenBases && hayBases) {
        texto(QStringLiteral("RESUMEN BASES"));
        texto(QStringLiteral("-------------"));
        for (int i = 0; i < 5; ++i) {
            if (f.Bases[i] == 0) continue;
            // Index 1 uses labels one dot shorter than the other rates.
            const bool segunda = i == 1;
            texto(QStringLiteral("  Base ") + Tipo(D.TiposIva[i]) +
                  (segunda ? QStringLiteral("%.......:      ") : QStringLiteral("%........:      ")) +
                  Derecha(f.Bases[i], 14));
            texto(QStringLiteral("  Iva ") + Tipo(D.TiposIva[i]) +
                  (segunda ? QStringLiteral("%........:      ") : QStringLiteral("%.........:      ")) +
                  Derecha(f.Ivas[i], 14));
        }
        texto(QStringLiteral(" "));
    }
    if (!D.Pagos.empty()) {
        texto(QStringLiteral("PAGOS A PROVEEDORES"));
        texto(QString(19, QLatin1Char('-')));
        for (const PagoCaja& p : D.Pagos)
            texto(Columna(p.Observaciones, 15) + (QString(27, QLatin1Char(' ')) + Formato(p.Importe)).right(23));
    }
    // Eight blank rows end with a row holding a single dot, so the last row drawn is never empty.
    for (int i = 0; i < 8; ++i) texto(QString());
    texto(QStringLiteral("."));
    return l;
}

// Lines are joined with CRLF, and one more CRLF is added at the end. There are up to two attempts.
// When every attempt fails, Error, if given, holds the last device error.
bool ImpresionCierreCaja::EscribeTexto(const QStringList& Lineas, const QString& Dispositivo, QString* Error) {
    const QString texto = Lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    for (int intento = 0; intento < 2; ++intento) {
        // A plain file (the spool file, a test's device) starts empty; a port takes what comes.
        if (QFileInfo(Dispositivo).isFile()) QFile::remove(Dispositivo);
        core::ImpresoraRaw salida(Dispositivo);
        if (salida.imprimeTexto(texto, QStringLiteral("Cuadre Caja"))) return true;
        if (Error) *Error = salida.error();
    }
    return false;
}

// The font defaults to "FontA11" when none is set, at 10 points. Row height is the bounding box of
// "W", and rows start at baseline n = 1 so the first one is not cut at the top. Each value is
// placed so it ends at the title's width: with a title 300 px wide, a value 60 px wide is drawn at
// x = 240.
void ImpresionCierreCaja::Dibuja(const DatosCierreCaja& D, QPaintDevice& Dispositivo) {
    QPainter p(&Dispositivo);
    QFont fuente(D.Fuente.trimmed().isEmpty() ? QStringLiteral("FontA11") : D.Fuente.trimmed());
    fuente.setPointSize(10);
    p.setFont(fuente);
    const QFontMetrics m(p.font());
    const int alto = m.boundingRect(QStringLiteral("W")).height();
    const int borde = m.horizontalAdvance(Titulo(D.Dia, D.Hora));
    int n = 1;
    for (const LineaGrafica& l : LineasGraficas(D)) {
        const int y = n * alto;
        p.drawText(1, y, l.Texto);
        if (l.ConValor) p.drawText(borde - m.horizontalAdvance(l.Valor), y, l.Valor);
        ++n;
    }
    p.end();
}

// Payments come first, through ArqueoCaja. The rest is read in one transaction that is rolled back
// at the end. Vales and VentasFormas are cleared, and Albaranes reset, before being refilled, so a
// second call does not add to the first.
void ImpresionCierreCaja::LeeDatosDia(fb::Attachment& Db, const ParametrosArqueo& P, int AlmacenVales,
                                      bool FiltraAlmacenResumen, const QString& ArticuloAbono, DatosCierreCaja& D) {
    D.Pagos = ArqueoCaja(Db).ListaPagos(P);
    fb::TransactionGuard t(Db);
    D.HayArticuloAbono = !ArticuloAbono.trimmed().isEmpty();
    D.Vales.clear();
    // Vouchers are the lines of the credit article with negative units for this day, store
    // AlmacenVales and till.
    if (D.HayArticuloAbono) {
        fb::Statement q(&Db, &t.transaction());
        q.setSql(QStringList{QStringLiteral("select LV.TotalIvaIncluido from Cabventas CV, LinVentas LV"),
                             QStringLiteral("where CV.Documento = LV.Documento"),
                             QStringLiteral("  and CV.FechaTic = :InFechaTic"),
                             QStringLiteral("  and LV.Articulo = :InArticulo"),
                             QStringLiteral("  and CV.Almacen = :InAlmacen"), QStringLiteral("  and CV.Caja = :InCaja"),
                             QStringLiteral("  and LV.TotalUnidades < 0")});
        q.param(QStringLiteral("InFechaTic")).setValue(fecha(P.Dia));
        q.param(QStringLiteral("InArticulo")).setString(ArticuloAbono);
        q.param(QStringLiteral("InAlmacen")).setInteger(AlmacenVales);
        q.param(QStringLiteral("InCaja")).setInteger(P.Caja);
        for (q.execQuery(); !q.eof(); q.next()) D.Vales.push_back(Numero(q.field(0)));
        q.close();
    }

    D.VentasFormas.clear();
    D.Albaranes = 0;
    // Two figures are read here. The first is the per-method sum of the day's documents without a
    // delivery note, by FechaTic. The second is the sum of delivery notes, by FechaAlb.
    // IvaIncluido chooses whether totals include VAT.
    if (D.ResumenExtra) {
        const QString importe = P.IvaIncluido ? QStringLiteral("TV.TotalIvaIncluido") : QStringLiteral("TV.Totales");
        // The store filter line and its :InAlmacen binding both follow FiltraAlmacenResumen, so
        // the parameter is only bound when the line exists.
        const auto almacen = [&](fb::Statement& q) {
            if (FiltraAlmacenResumen) q.addLine(QStringLiteral("   and CV.Almacen = :InAlmacen"));
        };
        fb::Statement nombre(&Db, &t.transaction());
        nombre.setSql(QStringList{QStringLiteral("select Denominacion from FormasPago"),
                                  QStringLiteral(" where CodigoFormasPago = :InCodigoFormasPago")});
        fb::Statement q(&Db, &t.transaction());
        q.setSql(QStringList{
            QStringLiteral("select CV.FormaPago, sum(%1) as Importe from Cabventas CV, TotVentas TV").arg(importe),
            QStringLiteral(" where CV.Documento = TV.Documento"), QStringLiteral("   and CV.FechaTic = :InFechaTic"),
            QStringLiteral("   and TrimM(CV.Albaran) = ''")});
        almacen(q);
        // Lines are appended in this order so the where conditions come before group by.
        q.addLine(QStringLiteral("   and CV.Caja = :InCaja"));
        q.addLine(QStringLiteral(" group by CV.FormaPago"));
        q.param(QStringLiteral("InFechaTic")).setValue(fecha(P.Dia));
        q.param(QStringLiteral("InCaja")).setInteger(P.Caja);
        if (FiltraAlmacenResumen) q.param(QStringLiteral("InAlmacen")).setInteger(P.Almacen);
        for (q.execQuery(); !q.eof(); q.next()) {
            // A second statement on the same transaction looks up each method's name while q is
            // still open. An unknown code gives an empty name, but its amount is still listed.
            nombre.param(QStringLiteral("InCodigoFormasPago")).setValue(q.field(0));
            nombre.execQuery();
            const QString denominacion = nombre.eof() ? QString() : nombre.field(0).asString().trimmed();
            nombre.close();
            D.VentasFormas.emplace_back(denominacion, Numero(q.field(1)));
        }
        q.close();

        fb::Statement a(&Db, &t.transaction());
        a.setSql(QStringList{QStringLiteral("select Sum(%1) as Importe from Cabventas CV, TotVentas TV").arg(importe),
                             QStringLiteral(" where CV.Documento = TV.Documento"),
                             QStringLiteral("   and CV.FechaAlb = :InFechaAlb"),
                             QStringLiteral("   and TrimM(CV.Albaran) <> ''")});
        almacen(a);
        a.addLine(QStringLiteral("   and CV.Caja = :InCaja"));
        a.param(QStringLiteral("InFechaAlb")).setValue(fecha(P.Dia));
        a.param(QStringLiteral("InCaja")).setInteger(P.Caja);
        if (FiltraAlmacenResumen) a.param(QStringLiteral("InAlmacen")).setInteger(P.Almacen);
        a.execQuery();
        if (!a.eof()) D.Albaranes = Numero(a.field(0));
        a.close();
    }
    t.rollback();
}

// Nombre is taken as given. Each item reruns the one statement with a new code, compared against
// Upper( CodigoItem ), so the codes are written in uppercase. A missing item gives an empty
// string.
EmpresaCierre ImpresionCierreCaja::CargaDatosEmpresa(fb::Attachment& Db, const QString& Nombre) {
    EmpresaCierre e;
    e.Nombre = Nombre;
    fb::TransactionGuard t(Db);
    fb::Statement q(&Db, &t.transaction());
    q.setSql(QStringList{QStringLiteral("select ValorItem from Configuracion"),
                         QStringLiteral(" where Upper( CodigoItem ) = :InCodigoItem")});
    const auto item = [&](const char* codigo) {
        q.param(QStringLiteral("InCodigoItem")).setString(QLatin1String(codigo));
        q.execQuery();
        const QString valor = q.eof() ? QString() : q.field(0).asString().trimmed();
        q.close();
        return valor;
    };
    e.Nif = item("NIFEMPRESA");
    e.Direccion = item("DIRECCIONEMPRESA");
    e.Poblacion = item("POBLACIONEMPRESA");
    e.Postal = item("POSTALEMPRESA");
    e.Provincia = item("PROVINCIA");
    t.rollback();
    return e;
}

// Searches from the end of the list, so the last name containing "TICKETERAW" in any case wins.
// With none, Actual is returned.
QString ImpresionCierreCaja::ImpresoraGrafica(const QStringList& Impresoras, const QString& Actual) {
    for (auto i = Impresoras.crbegin(); i != Impresoras.crend(); ++i)
        if (contiene(*i, "TICKETERAW")) return *i;
    return Actual;
}

// Destino is always computed and returned, even when printing graphically. A failed graphic or
// text print returns before any paper cut. An exception from any step is caught into r.Error, and
// Impreso stays true if it was already set before a cut or terminal send threw.
ResultadoCierre ImpresionCierreCaja::Imprime(const DatosCierreCaja& D, const SalidaCierre& S,
                                             ImpresoraProcesos* Procesos) {
    ResultadoCierre r;
    r.Destino = Destino(S.Impresora, S.Puerto);
    try {
        if (S.Grafica) {
            r.ImpresoraGrafica = ImpresoraGrafica(S.Impresoras, S.Impresora);
            QPrinter impresora;
            // With an empty name, the QPrinter keeps its default printer.
            if (!r.ImpresoraGrafica.isEmpty()) impresora.setPrinterName(r.ImpresoraGrafica);
            if (!impresora.isValid()) {
                r.Error = QStringLiteral("No hay impresora ") + r.ImpresoraGrafica;
                qCWarning(lcCierreCaja) << "Cuadre de caja sin imprimir:" << r.Error;
                return r;
            }
            Dibuja(D, impresora);
            r.Impreso = true;
        } else {
            const QString dispositivo = ImpresoraProcesos::DispositivoPuerto(r.Destino.Salida);
            r.Impreso = EscribeTexto(LineasTexto(D), dispositivo, &r.Error);
            if (!r.Impreso) {
                qCWarning(lcCierreCaja) << "No se ha podido escribir el cuadre en" << r.Destino.Salida << dispositivo
                                        << ":" << r.Error;
                return r;
            }
            qCInfo(lcCierreCaja) << "Cuadre de caja del" << D.Dia << "impreso en" << r.Destino.Salida << dispositivo;
        }
        if (S.CortePapel && Procesos) Procesos->CortaPapel();
        // Handing output to the terminal only happens for text output whose destination is the
        // terminal relay, and it passes TAp's CodigoUsuario.
        if (!S.Grafica && r.Destino.Terminal && Procesos) Procesos->EnviaImpresionTerminal(TAp().CodigoUsuario);
    } catch (const std::exception& e) {
        r.Error = QString::fromUtf8(e.what());
        qCWarning(lcCierreCaja) << "Impresión del cuadre de caja interrumpida:" << e.what();
    }
    return r;
}

// Reads the same Configuracion item as CargaDatosEmpresa but only from rows whose user is SYSDBA.
// The item is uppercased to match Upper( CodigoItem ).
QString ImpresionCierreCaja::ItemSysdba(fb::Attachment& Db, const QString& Item) {
    return filas::LeeTexto(Db,
                           {QStringLiteral("select ValorItem from Configuracion"),
                            QStringLiteral(" where Upper( CodigoItem ) = :InCodigoItem"),
                            QStringLiteral("   and Upper( Usuario ) = 'SYSDBA'")},
                           {{QStringLiteral("InCodigoItem"), fb::Value(Item.toUpper())}});
}
