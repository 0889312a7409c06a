/*
 * Keeps the state of the study-line editor over the lines and header datasets. NuevaLinea (Modo 3)
 * and ModificaLinea (Modo 2) load Datos from the current line through CargaLinea. The reference
 * and vehicle look-ups fill the name, prices, article, sales account and VAT. Graba writes
 * everything back through EstudiosVentas::GrabaLinea inside the lines' transaction, then reopens
 * the list on the saved row. The VAT helpers map a rate to its position among the TAp rates. Read
 * failures are logged and rethrown, never taken for a missing record.
 */
#include "ClienteServidor/Facturacion/sales/ReglasEstudios.h"

#include <cmath>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/negocio/ventas/EstudiosVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"

namespace {

const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");
// The sales account a vehicle without its own one leaves in CuentaVentas.
const QString kCuentaDefecto = QStringLiteral("700000001");

// A missing field gives empty text; a found one is trimmed.
QString Texto(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = d.findField(QLatin1String(campo));
    return f ? f->asString().trimmed() : QString();
}

// A missing or null field reads as 0.
double Numero(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = d.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asFloat() : 0;
}

// The tolerance lets a rate parsed back from text, such as 21 from "21", compare equal to the
// stored double.
bool Igual(double a, double b) { return std::fabs(a - b) < 0.0000001; }

// Up to 10 significant digits with a decimal comma: 10.5 gives "10,5" and 21 gives "21".
QString TextoTasa(double tasa) { return QString::number(tasa, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(',')); }

bool HayFila(const fb::DataSet& d) { return d.active() && !d.isEmpty(); }

}  // namespace

ReglasEstudios::ReglasEstudios(TDMFactu& dm, TDMProcesos& procesos, TIBDataGet& lineas, TIBDataGet& cabecera)
    : dm_(dm), procesos_(procesos), lineas_(lineas), cabecera_(cabecera) {}

// ---------------------------------------------------------------------------------------------
// VAT

bool ReglasEstudios::Viejo2012() const {
    // True only in period "2012", tramo 2, with a header row dated before 1 September. 15 August
    // gives "0815", which sorts below "0901", so it counts.
    const TRegistroAp& ap = TAp();
    if (ap.Periodo != QLatin1String("2012") || ap.TramoPeriodo != 2 || !HayFila(cabecera_)) return false;
    const fb::Field* f = cabecera_.findField(QStringLiteral("FechaDocumento"));
    if (!f || f->isNull()) return false;
    const QDate fecha = f->asDateTime().date();
    return fecha.isValid() && fecha.toString(QStringLiteral("MMdd")) < QLatin1String("0901");
}

QStringList ReglasEstudios::TiposIva() const {
    const TRegistroAp& ap = TAp();
    const bool viejo = Viejo2012();
    // Entry 0 is empty, so each list position equals the rate class. In the 2012 case, positions 1
    // and 2 are the literal 8 and 18 instead of Iva1 and Iva2.
    return {QString(),
            viejo ? QStringLiteral("8") : TextoTasa(ap.Iva1),
            viejo ? QStringLiteral("18") : TextoTasa(ap.Iva2),
            TextoTasa(ap.Iva3),
            TextoTasa(ap.Iva4),
            TextoTasa(ap.Iva5)};
}

int ReglasEstudios::ItemIva(double iva) const {
    // Zero is item 0 without building the list. A rate matching no entry gives -1.
    if (Igual(iva, 0)) return 0;
    const QStringList items = TiposIva();
    for (int i = 1; i < items.size(); ++i)
        if (Igual(FuncionesTexto::TextoToReal(items[i]), iva)) return i;
    return -1;
}

QString ReglasEstudios::ClaseIva(double iva, const double (&tasas)[5], const QString& anterior) {
    // Starts from anterior, and a later matching slot overrides an earlier one. The literal 0, 8
    // and 18 then override any slot. Example: 18 with Iva2 at 21 matches no slot, yet gives "2".
    QString clase = anterior;
    for (int i = 0; i < 5; ++i)
        if (Igual(iva, tasas[i])) clase = QString::number(i + 1);
    if (Igual(iva, 0)) clase = QStringLiteral("0");
    if (Igual(iva, 8)) clase = QStringLiteral("1");
    if (Igual(iva, 18)) clase = QStringLiteral("2");
    return clase;
}

// ---------------------------------------------------------------------------------------------
// Loading

void ReglasEstudios::CargaLinea() {
    // Reset first, so with no current line every field is blank.
    Datos = DatosEstudio();
    if (!HayFila(lineas_)) return;
    const fb::DataSet& l = lineas_;
    Datos.Fecha = Texto(l, "Fecha");
    Datos.Albaran = Texto(l, "Albaran");
    const qint64 referencia = qint64(Numero(l, "Referencia"));
    // Reference 0 is shown as empty text.
    Datos.Referencia = referencia != 0 ? QString::number(referencia) : QString();
    Datos.TipoMaterial = Texto(l, "TipoMaterial");
    Datos.Vehiculo = Texto(l, "Vehiculo");
    Datos.NombreReferencia = Texto(l, "Texto");
    Datos.Toneladas = Numero(l, "Unidades");
    Datos.Venta = Numero(l, "Precio");
    Datos.Coste = Numero(l, "UltimaCompra");
    Datos.Buque = Texto(l, "Ubicacion");
    Datos.ArticuloMostrado = Texto(l, "Articulo");
    // Anything but "Si" is stored as "No".
    Datos.Cobrado = Texto(l, "VariosA") == kSi ? kSi : kNo;
    Datos.Pagado = Texto(l, "VariosB") == kSi ? kSi : kNo;
    // Fills Transportista, article, account and a vehicle VAT. The next line replaces that VAT
    // with the line's own stored rate.
    BuscaVehiculo(Datos.Vehiculo);
    Iva = Numero(l, "Iva");
}

void ReglasEstudios::NuevaLinea() {
    // Modo 3 makes Graba insert. The current line serves as the pattern for the new one.
    Modo = 3;
    CargaLinea();
    // There is a pattern only when the current line has an article; otherwise its data stay loaded
    // as read.
    Patron = !Datos.ArticuloMostrado.isEmpty();
    if (!Patron) return;
    // A run of trips of one job: only the trip is typed again.
    Datos.Fecha.clear();
    Datos.Albaran.clear();
    Datos.Vehiculo.clear();
    Datos.Transportista.clear();
    Datos.Toneladas = 0;
}

void ReglasEstudios::ModificaLinea() {
    Modo = 2;
    Patron = false;
    CargaLinea();
}

// Clears the form but keeps the article shown.
void ReglasEstudios::VaciaDatos() {
    Patron = false;
    const QString articulo = Datos.ArticuloMostrado;
    Datos = DatosEstudio();
    Datos.ArticuloMostrado = articulo;
}

// ---------------------------------------------------------------------------------------------
// Look-ups

bool ReglasEstudios::BuscaReferencia(const QString& referencia) {
    // The name is cleared first, so a reference not found ends invalid. Price, cost and
    // IvaReducido are taken only when the price is not zero.
    Datos.NombreReferencia.clear();
    try {
        if (const auto r = EstudiosVentas::LeeReferencia(dm_.DataFactu, FuncionesTexto::TextoToEntero(referencia))) {
            if (!r->Denominacion.isEmpty()) Datos.NombreReferencia = r->Denominacion;
            if (!Igual(r->Precio, 0)) {
                Datos.Venta = r->Precio;
                Datos.Coste = r->Coste;
                IvaReducido = r->IvaReducido;
            }
        }
    } catch (const std::exception& e) {
        // An unread reference is not an invalid one: the field's key shows the failure.
        qCWarning(lcVentas) << "Referencia" << referencia << "sin leer:" << e.what();
        throw;
    }
    if (Datos.NombreReferencia.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Referencia NO Valida ..."));
        return false;
    }
    return true;
}

bool ReglasEstudios::BuscaVehiculo(const QString& matricula) {
    // Every vehicle-derived field is reset, and the account goes back to the default before the
    // read.
    Datos.Transportista.clear();
    Articulo.clear();
    NombreArticulo.clear();
    CuentaVentas = kCuentaDefecto;
    try {
        const auto v = EstudiosVentas::LeeVehiculo(dm_.DataFactu, matricula);
        Iva = 0;
        if (v) {
            Articulo = v->Articulo;
            if (!v->Ventas.isEmpty()) CuentaVentas = v->Ventas;
            NombreArticulo = v->NombreArticulo;
            Iva = FuncionesTexto::TextoToReal(v->Iva);
            // The carrier is set only on an exact plate match after trimming. Another returned row
            // still gives article, account and VAT, but the call returns false.
            if (v->Matricula == matricula.trimmed() && !v->Denominacion.isEmpty())
                Datos.Transportista = v->Denominacion;
        }
    } catch (const std::exception& e) {
        // Never taken for a truck that does not exist, which would be offered for creation.
        qCWarning(lcVentas) << "Vehículo" << matricula << "sin leer:" << e.what();
        throw;
    }
    return !Datos.Transportista.isEmpty();
}

QString ReglasEstudios::CompletaMatricula(const QString& inicio) {
    try {
        return EstudiosVentas::CompletaMatricula(dm_.DataFactu, inicio);
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Matrícula desde" << inicio << "sin leer:" << e.what();
        throw;
    }
}

// ---------------------------------------------------------------------------------------------
// Save

void ReglasEstudios::ReabreLineas() { EstudiosVentas::ReabreLineas(lineas_); }

bool ReglasEstudios::Graba() {
    // Slashes are removed: "12/05" becomes "1205", which must be 4 characters and pass EsFecha. An
    // empty date is accepted.
    const QString fecha = QString(Datos.Fecha).remove(QLatin1Char('/')).trimmed();
    if (!fecha.isEmpty() && (fecha.size() != 4 || !FuncionesFechas::EsFecha(fecha))) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Fecha InCorrecta ..."));
        return false;
    }
    const bool nueva = Modo == 3;
    // A change needs the current row's Primario. No row or key 0 refuses it.
    const double primario = !nueva && HayFila(lineas_) ? Numero(lineas_, "Primario") : 0;
    if (!nueva && primario == 0) {
        qCWarning(lcVentas, "Estudio: cambio sin línea actual");
        return false;
    }
    if (!lineas_.transaction()) {
        qCWarning(lcVentas, "Estudio: las líneas no tienen transacción");
        return false;
    }
    double clave = primario;
    try {
        // GrabaLinea returns the stored key. The lambda fills the row, cutting texts to fixed
        // lengths.
        clave = EstudiosVentas::GrabaLinea(procesos_, lineas_, nueva, primario, [&](fb::DataSet& l) {
            const auto pon = [&l](const char* campo, const fb::Value& valor) {
                l.fieldByName(QLatin1String(campo)).setValue(valor);
            };
            pon("Fecha", fb::Value(fecha));
            pon("Albaran", fb::Value(Datos.Albaran.left(10)));
            pon("Referencia", fb::Value(qint64(FuncionesTexto::TextoToEntero(Datos.Referencia))));
            pon("Texto", fb::Value(Datos.NombreReferencia.left(150)));
            pon("Vehiculo", fb::Value(Datos.Vehiculo.left(15)));
            pon("Unidades", fb::Value(Datos.Toneladas));
            pon("UltimaCompra", fb::Value(Datos.Coste));
            pon("Precio", fb::Value(Datos.Venta));
            pon("TipoMaterial", fb::Value(Datos.TipoMaterial.left(20)));
            pon("Ubicacion", fb::Value(Datos.Buque.left(30)));
            pon("VariosA", fb::Value(Datos.Cobrado));
            pon("VariosB", fb::Value(Datos.Pagado));
            pon("Articulo", fb::Value(Articulo));
            pon("ContraPartida", fb::Value(CuentaVentas));
            pon("Denominacion", fb::Value(NombreArticulo));
            pon("Periodo", fb::Value(TAp().Periodo));
            const TRegistroAp& ap = TAp();
            // IvaReducido "Si" replaces the rate with Iva1 before it is stored.
            if (IvaReducido == kSi) Iva = ap.Iva1;
            pon("Iva", fb::Value(Iva));
            const double tasas[5] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
            // The class comes from the rate just written, read back from the row. The row's
            // previous TipoIva is kept when nothing matches.
            pon("TipoIva", fb::Value(ClaseIva(Numero(l, "Iva"), tasas, Texto(l, "TipoIva"))));
        });
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Estudio sin grabar:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        return false;
    }
    // The saved key is kept even if reopening the list fails below.
    guardada_ = clave;
    try {
        // After reopening, a new row is found as the last one and an edited row by its Primario.
        // Failures here are only logged, and Graba still returns true.
        ReabreLineas();
        if (nueva)
            lineas_.last();
        else
            lineas_.locate(QStringLiteral("Primario"), fb::Value(primario));
    } catch (const std::exception& e) {
        // Saved all the same: only the list is shown again.
        qCWarning(lcVentas) << "Líneas sin reabrir tras el estudio:" << e.what();
    }
    return true;
}
