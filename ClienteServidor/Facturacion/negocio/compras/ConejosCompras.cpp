/*
 * Computes a rabbit-farm purchase record's weights and counts, stores it as one row of the Conejo
 * table per document, and turns it into the document's purchase lines. The ReglasConejos functions
 * derive fields in place and number the supplier's invoice. The ConejosCompras service reads and
 * writes through DocumentosCompras, with the record, the generated lines and the invoice number
 * written in one write transaction. Generated lines are matched to articles only by marks in their
 * descriptions: "1ª", "2ª" and the words GAZAPO, HIGADO, GORDOS and ABONO. Typed lines are parsed
 * before any transaction opens, so a bad number writes nothing.
 */
#include "ClienteServidor/Facturacion/negocio/compras/ConejosCompras.h"

#include <algorithm>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/compras/DocumentosCompras.h"
#include "ClienteServidor/Facturacion/negocio/compras/ReglasCompras.h"
#include "ClienteServidor/Facturacion/negocio/comun/FilasConsulta.h"
#include "ClienteServidor/Facturacion/negocio/comun/RegistroNegocio.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/ImportesValidos.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Reintentos.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "IBObjetos/db/TransactionGuard.h"

// ---- Rules

namespace ReglasConejos {

namespace {

// Two-decimal rounding, used by every derived weight except the farmer's and slaughterhouse's
// kilos.
double rd(double x) { return FuncionesTexto::Redondea(x, 2); }

// Counts the rabbits not accounted as carcasses or as second class. For example, 100 rabbits, 90
// carcasses, 4 farmer's and 2 slaughterhouse's leave 4. Nothing here keeps the result from going
// negative.
void Decomiso(TConejoCompras& c) { c.Decomiso = c.Conejos - c.Canales - c.ConejoCunicultor - c.ConejoMatadero; }

}  // namespace

// The tare follows the crate count alone. It must run before SaleRendimiento, whose gross weight
// adds it.
void SaleJaulas(TConejoCompras& c) { c.Tara = rd(c.Jaulas * kTaraJaula); }

// Net weights are the carcass weights grossed up by the yield percentage: PesoCanal 60 with
// Rendimiento 75 gives PesoNeto1 = 60 / 75 * 100 = 80. A zero yield leaves every weight as it was
// instead of dividing by zero.
void SaleRendimiento(TConejoCompras& c) {
    const double r = c.Rendimiento;
    if (r == 0) return;
    c.PesoNeto1 = rd(c.PesoCanal / r * 100);
    // Each second-class weight is rounded on its own before adding, so the sum can differ by a
    // cent from rounding the total once.
    c.PesoNeto2 = rd(c.PesoTotal2 / r * 100) + rd(c.KilosGazapos / r * 100) + rd(c.KilosGordos / r * 100) +
                  rd(c.KilosHigados / r * 100);
    c.PesoNeto = c.PesoNeto1 + c.PesoNeto2;
    // Adds the Tara already on the record, so the crate count must be derived first.
    c.PesoBruto = c.Tara + c.PesoNeto;
}

// Both averages are per carcass and keep their old values when there are no carcasses. The waste
// count is refreshed either way.
void SaleCanales(TConejoCompras& c) {
    if (c.Canales != 0) {
        c.PesoMedio = rd(c.PesoNeto1 / c.Canales);
        c.PesoMedioCanal = rd(c.PesoCanal / c.Canales);
    }
    Decomiso(c);
}

void SaleConejoCunicultor(TConejoCompras& c) {
    Decomiso(c);
    // Second-class kilos are split between farmer and slaughterhouse in proportion to their rabbit
    // counts, unrounded: 3 and 1 rabbits over PesoTotal2 10 give the farmer 7.5. With no
    // second-class rabbits the kilos keep their previous value.
    const qint32 segunda = c.ConejoCunicultor + c.ConejoMatadero;
    if (segunda != 0) c.KilosCunicultor = c.ConejoCunicultor * c.PesoTotal2 / segunda;
}

// Mirrors SaleConejoCunicultor for the slaughterhouse's share, with the same divisor.
void SaleConejoMatadero(TConejoCompras& c) {
    Decomiso(c);
    const qint32 segunda = c.ConejoCunicultor + c.ConejoMatadero;
    if (segunda != 0) c.KilosMatadero = c.ConejoMatadero * c.PesoTotal2 / segunda;
}

// Runs the full recalculation. The order matters: SaleRendimiento needs the tare, and SaleCanales
// needs PesoNeto1.
void Deriva(TConejoCompras& c) {
    SaleJaulas(c);
    SaleRendimiento(c);
    SaleCanales(c);
    SaleConejoCunicultor(c);
    SaleConejoMatadero(c);
}

// Builds the next supplier invoice number by keeping the first five characters and putting a
// three-digit counter after them, so "24ABC007" gives "24ABC008". With no previous number it is
// the period's last two characters, the supplier's seventh to ninth characters and "001". Past 999
// the counter takes four digits, since the width is only a minimum.
QString SiguienteSuFactura(const QString& Maxima, const QString& Periodo, const QString& Proveedor) {
    const QString m = Maxima.trimmed();
    if (m.isEmpty()) return Periodo.trimmed().right(2) + Proveedor.mid(6, 3) + QStringLiteral("001");
    const int contador = FuncionesTexto::TextoToEntero(m.mid(5, 3)) + 1;
    return m.left(5) + QStringLiteral("%1").arg(contador, 3, 10, QLatin1Char('0'));
}

// A "$" in the code or the description marks an article whose line carries free text.
bool LlevaTexto(const QString& Codigo, const QString& Denominacion) {
    return Codigo.contains(QLatin1Char('$')) || Denominacion.contains(QLatin1Char('$'));
}

}  // namespace ReglasConejos

// ---- Service

namespace {

using filas::Fila;

// The record's columns with the member each one holds, in the table's order; written and read
// back through the same lists.
using Real = double TConejoCompras::*;
using Entero = qint32 TConejoCompras::*;
using Registro = TConejoCompras;
// These are the real-valued columns, Documento included. Columnas writes them first and in this
// order, and LeeFila reads them back by the same names.
const std::pair<const char*, Real> kReales[] = {{"Documento", &Registro::Documento},
                                                {"PesoBruto", &Registro::PesoBruto},
                                                {"Tara", &Registro::Tara},
                                                {"PesoNeto", &Registro::PesoNeto},
                                                {"PesoMedio", &Registro::PesoMedio},
                                                {"PesoNeto1", &Registro::PesoNeto1},
                                                {"PesoCanal", &Registro::PesoCanal},
                                                {"Rendimiento", &Registro::Rendimiento},
                                                {"PesoMedioCanal", &Registro::PesoMedioCanal},
                                                {"PesoTotal2", &Registro::PesoTotal2},
                                                {"KilosCunicultor", &Registro::KilosCunicultor},
                                                {"KilosMatadero", &Registro::KilosMatadero},
                                                {"Kilos1Venta", &Registro::Kilos1Venta},
                                                {"Canal1Venta", &Registro::Canal1Venta},
                                                {"PNCCJA", &Registro::PNCCJA},
                                                {"PNGCJA", &Registro::PNGCJA},
                                                {"Abono", &Registro::Abono},
                                                {"PesoNeto2", &Registro::PesoNeto2},
                                                {"KilosGazapos", &Registro::KilosGazapos},
                                                {"KilosGordos", &Registro::KilosGordos},
                                                {"KilosHigados", &Registro::KilosHigados}};
// These are the count columns, written after the amounts. LeeFila truncates the stored numbers
// back to qint32.
const std::pair<const char*, Entero> kEnteros[] = {{"Jaulas", &Registro::Jaulas},
                                                   {"Conejos", &Registro::Conejos},
                                                   {"Canales", &Registro::Canales},
                                                   {"ConejoCunicultor", &Registro::ConejoCunicultor},
                                                   {"ConejoMatadero", &Registro::ConejoMatadero},
                                                   {"Decomiso", &Registro::Decomiso}};

// Builds the row to insert: amounts, then counts, then Observaciones cut to 50 characters.
filas::Columnas Columnas(const TConejoCompras& c) {
    filas::Columnas r;
    for (const auto& [nombre, campo] : kReales) r.push_back({QLatin1String(nombre), c.*campo});
    for (const auto& [nombre, campo] : kEnteros) r.push_back({QLatin1String(nombre), c.*campo});
    r.push_back({QStringLiteral("Observaciones"), c.Observaciones.left(50)});
    return r;
}

// Looks fields up by upper-cased column name, the same form as OBSERVACIONES below.
TConejoCompras LeeFila(const Fila& f) {
    TConejoCompras c;
    for (const auto& [nombre, campo] : kReales) c.*campo = f.N(QString::fromLatin1(nombre).toUpper());
    for (const auto& [nombre, campo] : kEnteros)
        c.*campo = static_cast<qint32>(f.N(QString::fromLatin1(nombre).toUpper()));
    c.Observaciones = f.T("OBSERVACIONES");
    return c;
}

void Guarda(fb::Transaction& t, const TConejoCompras& c) {
    const filas::Columnas columnas = Columnas(c);
    // The check runs before the delete, so if it throws, the stored row is left untouched.
    core::CompruebaImportesColumnas(columnas, QStringLiteral("Conejo"));
    // One row per document and no key: the row is replaced whole.
    fb::Statement s(t.database(), &t);
    // The delete and the insert share the caller's transaction, so they commit or roll back
    // together.
    s.setSql(QStringLiteral("delete from Conejo where Documento = :InDocumento"));
    s.param(QStringLiteral("InDocumento")).setDouble(c.Documento);
    s.execQuery();
    s.close();
    filas::Inserta(t, QStringLiteral("Conejo"), columnas);
}

// What a line or an article is, by its description.
enum class Clase { Primera, Segunda, Gazapos, Higados, Gordos, Abono };

struct TArticuloConejo {
    QString Codigo, Denominacion, Retencion;
    double Tarifa1 = 0, Iva = 0;
};

// Returns all articles in code order, or only those whose description holds a rabbit mark.
// Firebird's containing ignores case, so 'gazapo' also matches upper-case descriptions. The IVA
// column is read as text and converted.
std::vector<TArticuloConejo> Articulos(fb::Transaction& t, bool SoloDeConejos) {
    QStringList sql{QStringLiteral("select CodigoArticulos, Denominacion, Tarifa1, Iva, Retencion from Articulos")};
    if (SoloDeConejos)
        sql << QStringLiteral("where ( Denominacion containing '1ª' or")
            << QStringLiteral("        Denominacion containing '2ª' or")
            << QStringLiteral("        Denominacion containing 'gazapo' or")
            << QStringLiteral("        Denominacion containing 'higado' or")
            << QStringLiteral("        Denominacion containing 'gordo' or")
            << QStringLiteral("        Denominacion containing 'abono' )");
    sql << QStringLiteral("order by CodigoArticulos");
    std::vector<TArticuloConejo> r;
    for (const Fila& f : filas::Consulta(t, sql, {}))
        r.push_back({f.T("CODIGOARTICULOS"), f.T("DENOMINACION"), f.T("RETENCION"), f.N("TARIFA1"),
                     FuncionesTexto::TextoToReal(f.T("IVA"))});
    return r;
}

// The farmer's withholding of first-class carcasses, when the article bears withholding and the
// supplier is not marked as no farmer.
double Retencion(const TArticuloConejo& a, const QString& CunicultorProveedor, double Tanto) {
    // An empty supplier flag counts as a farmer; only "No", after trimming, excludes one. The rate
    // is returned exactly as passed.
    return FuncionesTexto::EsSi(a.Retencion) && CunicultorProveedor.trimmed() != QLatin1String("No") ? Tanto : 0;
}

}  // namespace

// Returns nullopt when the document has no record. The first row is taken if the query returns
// more than one.
std::optional<TConejoCompras> ConejosCompras::Lee(double Documento) {
    fb::TransactionGuard g(m_.DMFactu().DataFactu);  // a read: rolled back on the way out
    const auto f =
        filas::Consulta(g.transaction(), {QStringLiteral("select * from Conejo where Documento = :InDocumento")},
                        {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
    if (f.empty()) return std::nullopt;
    return LeeFila(f.front());
}

// Starts a record with the company's default yield and stores it at once, so a later Lee finds it.
TConejoCompras ConejosCompras::Nuevo(double Documento) {
    TConejoCompras c;
    c.Documento = Documento;
    c.Rendimiento = m_.Ap().Rendimiento;
    Graba(c);
    return c;
}

// Writes only the Conejo row; the lines and the invoice number are left to GrabaLineas.
void ConejosCompras::Graba(const TConejoCompras& c) {
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& t) { Guarda(t, c); });
}

// Throws "Documento Inexistente ..." for a missing document. A missing supplier leaves the flag
// empty, which Retencion treats as a farmer. The withholding rate comes from the purchase options.
void ConejosCompras::GrabaLineas(const TConejoCompras& c) {
    DocumentosCompras compras(m_);
    // The supplier's flag as it is now; the rest is read inside the save.
    std::optional<TDocumentoCompras> previo = compras.Lee({c.Documento});
    if (!previo) throw fb::Error(QStringLiteral("Documento Inexistente ..."));
    const std::optional<TProveedorCompras> p = compras.CargaProveedor(previo->Cabecera.Codigo);
    const QString cunicultor = p ? p->Cunicultor : QString();
    const double tanto = m_.OpCompras().RetencionCunicultorLC;
    // The record, the lines and the invoice number: all of it or nothing.
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& t) { GrabaLineas(t, c, cunicultor, tanto); });
    qCInfo(lcNegocio, "Líneas de cunicultor del documento %.0f grabadas", c.Documento);
}

// Stores the record first, then reads the document inside the same transaction. With no lines yet
// it creates one per rabbit article; otherwise it rewrites the quantities and prices of the
// existing lines of each kind. Last, it assigns the invoice number if the header has none.
void ConejosCompras::GrabaLineas(fb::Transaction& t, const TConejoCompras& c, const QString& cunicultor, double tanto) {
    DocumentosCompras compras(m_);
    Guarda(t, c);
    const std::optional<TDocumentoCompras> d = compras.Lee(t, {c.Documento});
    if (!d) throw fb::Error(QStringLiteral("Documento Inexistente ..."));
    const TCabeceraCompras& cab = d->Cabecera;

    // For each kind, puts the weight into Unidades and the head count into Cantidades[1]; gazapos,
    // higados and gordos carry no head count. Abono leaves the line alone, because its units and
    // price are set apart.
    const auto cantidad = [&c](Clase k, TLineaCompras& l) {
        switch (k) {
            case Clase::Primera:
                l.Unidades = c.PesoNeto1;
                l.Cantidades[1] = c.Canales;
                break;
            case Clase::Segunda:
                l.Unidades = c.PesoNeto2;
                l.Cantidades[1] = c.ConejoCunicultor + c.ConejoMatadero;
                break;
            case Clase::Gazapos:
                l.Unidades = c.KilosGazapos;
                l.Cantidades[1] = 0;
                break;
            case Clase::Higados:
                l.Unidades = c.KilosHigados;
                l.Cantidades[1] = 0;
                break;
            case Clase::Gordos:
                l.Unidades = c.KilosGordos;
                l.Cantidades[1] = 0;
                break;
            case Clase::Abono: break;
        }
    };

    // Classification here is first match, so an article holding both "1ª" and GAZAPO becomes only
    // a first-class line. "1ª" and "2ª" are checked on the original text, the words on the
    // upper-cased one.
    if (d->Lineas.empty()) {
        for (const TArticuloConejo& a : Articulos(t, true)) {
            const QString mayus = a.Denominacion.toUpper();
            TLineaCompras l;
            l.Documento = c.Documento;
            l.Periodo = cab.Periodo;
            l.Articulo = a.Codigo;
            l.Denominacion = a.Denominacion;
            if (a.Denominacion.contains(QStringLiteral("1ª"))) {
                cantidad(Clase::Primera, l);
                l.TantoRetencion = Retencion(a, cunicultor, tanto);
            } else if (a.Denominacion.contains(QStringLiteral("2ª"))) {
                cantidad(Clase::Segunda, l);
            } else if (mayus.contains(QLatin1String("GAZAPO"))) {
                cantidad(Clase::Gazapos, l);
            } else if (mayus.contains(QLatin1String("HIGADO"))) {
                cantidad(Clase::Higados, l);
            } else if (mayus.contains(QLatin1String("GORDOS"))) {
                cantidad(Clase::Gordos, l);
            }
            l.Precio = a.Tarifa1;
            // A credit line is one negative unit at the record's credit price, overriding the
            // article's rate and any quantity set above.
            const bool abono = mayus.contains(QLatin1String("ABONO")) && c.Abono != 0;
            if (abono) {
                l.Unidades = -1;
                l.Precio = c.Abono;
            }
            // The rate goes through ReglasCompras::IvaAnterior with the invoice date, and the IVA
            // type is then looked up from that rate.
            l.Iva = ReglasCompras::IvaAnterior(a.Iva, cab.FechaFra);
            l.TipoIva = compras.TipoIva(l.Iva);
            // A line without quantity is left out (an "abono" article without a credit among them).
            if (abono || (!mayus.contains(QLatin1String("ABONO")) && l.Unidades != 0)) compras.GrabaLinea(t, l);
        }
    } else {
        // Every article in code order updates the lines of its kind; with several of a kind the
        // last one's rate stays.
        std::vector<TLineaCompras> lineas = d->Lineas;
        // Flags which copies changed, so that only those are written back.
        std::vector<bool> cambiada(lineas.size(), false);
        // "1ª" and "2ª" are matched case-sensitively from UTF-8 bytes, which QLatin1String would
        // misread. The words are matched against the upper-cased description, so a line needs
        // GAZAPOS, in the plural, to take gazapo quantities.
        const auto aplica = [&](const TArticuloConejo& a, Clase k, const char* marca) {
            // Without a credit amount, credit lines keep their stored units and price.
            if (k == Clase::Abono && c.Abono == 0) return;
            for (size_t i = 0; i < lineas.size(); ++i) {
                TLineaCompras& l = lineas[i];
                const bool es = k == Clase::Primera || k == Clase::Segunda
                                    ? l.Denominacion.contains(QString::fromUtf8(marca))
                                    : l.Denominacion.toUpper().contains(QLatin1String(marca));
                if (!es) continue;
                if (k == Clase::Abono) {
                    l.Unidades = -1;
                    l.Precio = c.Abono;
                } else {
                    cantidad(k, l);
                    l.Precio = a.Tarifa1;
                }
                if (k == Clase::Primera) l.TantoRetencion = Retencion(a, cunicultor, tanto);
                cambiada[i] = true;
            }
        };
        // Unlike the creation path, these checks are independent, so one article can update lines
        // of several kinds.
        for (const TArticuloConejo& a : Articulos(t, false)) {
            const QString mayus = a.Denominacion.toUpper();
            if (a.Denominacion.contains(QStringLiteral("1ª"))) aplica(a, Clase::Primera, "1ª");
            if (a.Denominacion.contains(QStringLiteral("2ª"))) aplica(a, Clase::Segunda, "2ª");
            if (mayus.contains(QLatin1String("GAZAPO"))) aplica(a, Clase::Gazapos, "GAZAPOS");
            if (mayus.contains(QLatin1String("HIGADO"))) aplica(a, Clase::Higados, "HIGADO");
            if (mayus.contains(QLatin1String("GORDOS"))) aplica(a, Clase::Gordos, "GORDOS");
            if (mayus.contains(QLatin1String("ABONO"))) aplica(a, Clase::Abono, "ABONO");
        }
        // Unchanged lines, including those whose kind matched no article, are not rewritten.
        for (size_t i = 0; i < lineas.size(); ++i)
            if (cambiada[i]) compras.GrabaLinea(t, lineas[i]);
    }

    // Runs only when the header has no supplier invoice number. The highest number this supplier
    // already has in the period seeds the next one, and the maximum is taken over text values.
    if (cab.SuFactura.trimmed().isEmpty()) {
        QString maxima;
        const auto f = filas::Consulta(t,
                                       {QStringLiteral("select Max( SuFactura ) as SuFactura from CabCompras"),
                                        QStringLiteral(" where Codigo = :InCodigo"),
                                        QStringLiteral("   and Periodo = :InPeriodo")},
                                       {{QStringLiteral("InCodigo"), fb::Value(cab.Codigo)},
                                        {QStringLiteral("InPeriodo"), fb::Value(cab.Periodo)}});
        if (!f.empty()) maxima = f.front().T("SUFACTURA");
        // Only the number changes: the header's other columns stay as stored.
        filas::Actualiza(t, QStringLiteral("CabCompras"), QStringLiteral("Documento"), fb::Value(c.Documento),
                         {{QStringLiteral("SuFactura"),
                           ReglasConejos::SiguienteSuFactura(maxima, cab.Periodo, cab.Proveedor)}});
    }
}

// The document supplies the period and warehouse the article lookup needs, and nullopt comes back
// when the code finds no article. Abono is set only when the sales option names an article and the
// code equals it, ignoring case.
std::optional<TArticuloConejoTecleado> ConejosCompras::ArticuloTecleado(double Documento, const QString& Codigo) {
    DocumentosCompras compras(m_);
    const std::optional<TDocumentoCompras> d = compras.Lee({Documento});
    if (!d) throw fb::Error(QStringLiteral("Documento Inexistente ..."));
    const std::optional<TArticuloCompras> a =
        compras.CargaArticulo(Codigo.trimmed().toUpper(), d->Cabecera.Periodo, d->Cabecera.Almacen);
    if (!a) return std::nullopt;
    TArticuloConejoTecleado r;
    r.Codigo = a->CodigoArticulos;
    r.Denominacion = a->Denominacion;
    const QString abono = m_.OpVentas().ArticuloAbonoLV.texto().trimmed();
    r.Abono = !abono.isEmpty() && r.Codigo.compare(abono, Qt::CaseInsensitive) == 0;
    r.Texto = ReglasConejos::LlevaTexto(r.Codigo, r.Denominacion);
    return r;
}

// Returns the line's Primario as GrabaLinea stored it, so a new line's key reaches the caller.
double ConejosCompras::GrabaLineaTecleada(double Documento, const TLineaConejo& x) {
    // The typed numbers first: a bad one refuses the line before anything is read or written.
    const auto numero = [](const QString& texto, std::optional<double>& destino) {
        // A blank field means "leave as is": the optional stays empty and the stored value is
        // kept.
        if (texto.trimmed().isEmpty()) return;
        const double v = FuncionesTexto::TextoToReal(texto);
        // The reader answers 0 for a malformed text: only a written zero may give it.
        bool cero = true;
        for (const QChar ch : texto)
            if (ch.isDigit() && ch != QLatin1Char('0')) cero = false;
        // Refuses text that is not a number, text with a nonzero digit that still read as 0, and
        // amounts the validity check rejects. A written zero such as "0,00" passes.
        if (!FuncionesTexto::EsNumero(texto) || (v == 0 && !cero) || !core::EsImporteValido(v))
            throw fb::Error(core::TextoImporteIncorrecto());
        destino = v;
    };
    std::optional<double> unidades, unidadesA, precio;
    numero(x.Unidades, unidades);
    numero(x.UnidadesA, unidadesA);
    numero(x.Precio, precio);
    // Primario 0 marks a new line, which needs an article. An existing line may come with a blank
    // article and keep its own.
    const bool nueva = x.Primario == 0;
    if (nueva && x.Articulo.trimmed().isEmpty()) throw fb::Error(QStringLiteral("Articulo No Existe ..."));

    DocumentosCompras compras(m_);
    const QString abono = m_.OpVentas().ArticuloAbonoLV.texto().trimmed();
    double primario = 0;
    fb::runWrite(m_.DMFactu().DataFactu, [&](fb::Transaction& t) {
        const std::optional<TDocumentoCompras> d = compras.Lee(t, {Documento});
        if (!d) throw fb::Error(QStringLiteral("Documento Inexistente ..."));
        const TCabeceraCompras& cab = d->Cabecera;
        TLineaCompras l;
        // The stored line is the base, so fields not typed keep their values.
        if (!nueva) {
            const auto e = std::find_if(d->Lineas.begin(), d->Lineas.end(),
                                        [&](const TLineaCompras& y) { return y.Primario == x.Primario; });
            // Deleted meanwhile from another workstation.
            if (e == d->Lineas.end()) throw fb::Error(QStringLiteral("Documento Inexistente ..."));
            l = *e;
        }
        l.Documento = Documento;
        l.Periodo = cab.Periodo;
        const QString articulo = x.Articulo.trimmed().toUpper();
        // Reloads the article only for a new line or a different code, compared ignoring case.
        // Retyping the same code keeps the line's own price and text.
        if (nueva || (!articulo.isEmpty() && articulo.compare(l.Articulo.trimmed(), Qt::CaseInsensitive) != 0)) {
            const std::optional<TArticuloCompras> a = compras.CargaArticulo(articulo, cab.Periodo, cab.Almacen);
            if (!a) throw fb::Error(QStringLiteral("Articulo No Existe ..."));
            // The supplier as it is now: its rabbit-farmer flag decides the withholding.
            const std::optional<TProveedorCompras> p = compras.CargaProveedor(cab.Codigo);
            TContextoLineaCompras c;
            c.Insertando = nueva;
            c.ArticuloAnterior = l.Articulo;
            c.FechaFra = cab.FechaFra;
            if (p) {
                c.TipoIvaProveedor = p->TipoIva;
                c.CunicultorProveedor = p->Cunicultor;
                c.DtoComercial = p->DtoComercial;
            }
            compras.AplicaArticulo(l, *a, c);
            // The credit article goes in as -1 units, though typed units applied below still win.
            if (!abono.isEmpty() && a->CodigoArticulos.compare(abono, Qt::CaseInsensitive) == 0) l.Unidades = -1;
            // Only a "$" article carries a text.
            if (!ReglasConejos::LlevaTexto(a->CodigoArticulos, a->Denominacion)) l.Texto.clear();
        }
        // Takes the typed text only for "$" lines. Other lines keep what they have, which is empty
        // after an article change.
        if (ReglasConejos::LlevaTexto(l.Articulo, l.Denominacion)) l.Texto = x.Texto.trimmed();
        // Typed numbers are applied last, over both the stored line and the article's defaults.
        if (unidades) l.Unidades = *unidades;
        if (unidadesA) l.Cantidades[1] = *unidadesA;
        if (precio) l.Precio = *precio;
        primario = compras.GrabaLinea(t, l).Primario;
    });
    qCInfo(lcNegocio, "Línea tecleada en el documento de cunicultor %.0f", Documento);
    return primario;
}

// Reads the document's stored totals. With no totals row, a default TTotalesConejo comes back
// instead of an error.
TTotalesConejo ConejosCompras::Totales(double Documento) {
    fb::TransactionGuard g(m_.DMFactu().DataFactu);  // a read: rolled back on the way out
    const auto f =
        filas::Consulta(g.transaction(),
                        {QStringLiteral(
                             "select Importes, DtoGeneral1, Base1, Iva1, Retencion, Liquido, RetencionCunicultor"),
                         QStringLiteral("from TotCompras where Documento = :InDocumento")},
                        {{QStringLiteral("InDocumento"), fb::Value(Documento)}});
    TTotalesConejo r;
    if (f.empty()) return r;
    const Fila& x = f.front();
    r.Importes = x.N("IMPORTES");
    r.DtoGeneral1 = x.N("DTOGENERAL1");
    r.Base1 = x.N("BASE1");
    r.Iva1 = x.N("IVA1");
    r.Retencion = x.N("RETENCION");
    r.Liquido = x.N("LIQUIDO");
    r.RetencionCunicultor = x.N("RETENCIONCUNICULTOR");
    return r;
}
