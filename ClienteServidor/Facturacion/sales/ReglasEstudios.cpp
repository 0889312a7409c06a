#include "ClienteServidor/Facturacion/sales/ReglasEstudios.h"

#include <cmath>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "IBObjetos/core/FuncionesFechas.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

const QString kSi = QStringLiteral("Si");
const QString kNo = QStringLiteral("No");
const QString kCuentaDefecto = QStringLiteral("700000001");

QString Texto(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = d.findField(QLatin1String(campo));
    return f ? f->asString().trimmed() : QString();
}

double Numero(const fb::DataSet& d, const char* campo) {
    const fb::Field* f = d.findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asFloat() : 0;
}

bool Igual(double a, double b) { return std::fabs(a - b) < 0.0000001; }

QString TextoTasa(double tasa) { return QString::number(tasa, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(',')); }

bool HayFila(const fb::DataSet& d) { return d.active() && !d.isEmpty(); }

}  // namespace

ReglasEstudios::ReglasEstudios(TDMFactu& dm, TDMProcesos& procesos, TIBDataGet& lineas, TIBDataGet& cabecera)
    : dm_(dm), procesos_(procesos), lineas_(lineas), cabecera_(cabecera) {}

// ---------------------------------------------------------------------------------------------
// VAT

bool ReglasEstudios::Viejo2012() const {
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
    return {QString(),
            viejo ? QStringLiteral("8") : TextoTasa(ap.Iva1),
            viejo ? QStringLiteral("18") : TextoTasa(ap.Iva2),
            TextoTasa(ap.Iva3),
            TextoTasa(ap.Iva4),
            TextoTasa(ap.Iva5)};
}

int ReglasEstudios::ItemIva(double iva) const {
    if (Igual(iva, 0)) return 0;
    const QStringList items = TiposIva();
    for (int i = 1; i < items.size(); ++i)
        if (Igual(FuncionesTexto::TextoToReal(items[i]), iva)) return i;
    return -1;
}

QString ReglasEstudios::ClaseIva(double iva, const double (&tasas)[5], const QString& anterior) {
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
    Datos = DatosEstudio();
    if (!HayFila(lineas_)) return;
    const fb::DataSet& l = lineas_;
    Datos.Fecha = Texto(l, "Fecha");
    Datos.Albaran = Texto(l, "Albaran");
    const qint64 referencia = qint64(Numero(l, "Referencia"));
    Datos.Referencia = referencia != 0 ? QString::number(referencia) : QString();
    Datos.TipoMaterial = Texto(l, "TipoMaterial");
    Datos.Vehiculo = Texto(l, "Vehiculo");
    Datos.NombreReferencia = Texto(l, "Texto");
    Datos.Toneladas = Numero(l, "Unidades");
    Datos.Venta = Numero(l, "Precio");
    Datos.Coste = Numero(l, "UltimaCompra");
    Datos.Buque = Texto(l, "Ubicacion");
    Datos.ArticuloMostrado = Texto(l, "Articulo");
    Datos.Cobrado = Texto(l, "VariosA") == kSi ? kSi : kNo;
    Datos.Pagado = Texto(l, "VariosB") == kSi ? kSi : kNo;
    BuscaVehiculo(Datos.Vehiculo);
    Iva = Numero(l, "Iva");
}

void ReglasEstudios::NuevaLinea() {
    Modo = 3;
    CargaLinea();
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

void ReglasEstudios::VaciaDatos() {
    Patron = false;
    const QString articulo = Datos.ArticuloMostrado;
    Datos = DatosEstudio();
    Datos.ArticuloMostrado = articulo;
}

// ---------------------------------------------------------------------------------------------
// Look-ups

bool ReglasEstudios::BuscaReferencia(const QString& referencia) {
    Datos.NombreReferencia.clear();
    try {
        fb::TransactionGuard tr(dm_.DataFactu);
        fb::Statement q(&dm_.DataFactu, &tr.transaction());
        q.setSql(
            QStringList{QStringLiteral("select CodigoReferenciasClientes, Denominacion, Precio, IvaReducido, Coste "
                                       "from ReferenciasClientes"),
                        QStringLiteral("where CodigoReferenciasClientes = :InReferencia")});
        q.param(QStringLiteral("InReferencia")).setInteger(FuncionesTexto::TextoToEntero(referencia));
        q.execQuery();
        if (!q.eof()) {
            const QString nombre = q.field(1).asString().trimmed();
            if (!nombre.isEmpty()) Datos.NombreReferencia = nombre;
            const double precio = q.field(2).isNull() ? 0 : q.field(2).asDouble();
            if (!Igual(precio, 0)) {
                Datos.Venta = precio;
                Datos.Coste = q.field(4).isNull() ? 0 : q.field(4).asDouble();
                IvaReducido = q.field(3).asString().trimmed();
            }
        }
        tr.rollback();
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
    Datos.Transportista.clear();
    Articulo.clear();
    NombreArticulo.clear();
    CuentaVentas = kCuentaDefecto;
    try {
        fb::TransactionGuard tr(dm_.DataFactu);
        fb::Statement q(&dm_.DataFactu, &tr.transaction());
        q.setSql(
            QStringList{QStringLiteral("select V.CodigoFlota, V.Denominacion, V.Matricula, V.Articulo, "),
                        QStringLiteral("       Ar.Ventas, Ar.Denominacion as NombreArticulo, Ar.Iva from Vehiculo V, "
                                       "Articulos Ar"),
                        QStringLiteral("where V.Matricula = :InMatricula"),
                        QStringLiteral("  and V.Articulo = Ar.CodigoArticulos")});
        q.param(QStringLiteral("InMatricula")).setString(matricula);
        q.execQuery();
        Iva = 0;
        if (!q.eof()) {
            Articulo = q.field(3).asString().trimmed();
            const QString ventas = q.field(4).asString().trimmed();
            if (!ventas.isEmpty()) CuentaVentas = ventas;
            NombreArticulo = q.field(5).asString().trimmed();
            Iva = FuncionesTexto::TextoToReal(q.field(6).asString());
            const QString denominacion = q.field(1).asString().trimmed();
            if (q.field(2).asString().trimmed() == matricula.trimmed() && !denominacion.isEmpty())
                Datos.Transportista = denominacion;
        }
        tr.rollback();
    } catch (const std::exception& e) {
        // Never taken for a truck that does not exist, which would be offered for creation.
        qCWarning(lcVentas) << "Vehículo" << matricula << "sin leer:" << e.what();
        throw;
    }
    return !Datos.Transportista.isEmpty();
}

QString ReglasEstudios::CompletaMatricula(const QString& inicio) {
    try {
        fb::TransactionGuard tr(dm_.DataFactu);
        fb::Statement q(&dm_.DataFactu, &tr.transaction());
        q.setSql(QStringList{QStringLiteral("select Matricula, Denominacion from Vehiculo"),
                             QStringLiteral("where Matricula >= :InMatricula"), QStringLiteral("order by Matricula")});
        q.param(QStringLiteral("InMatricula")).setString(inicio);
        q.execQuery();
        const QString matricula = q.eof() ? QString() : q.field(0).asString().trimmed();
        tr.rollback();
        return matricula;
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Matrícula desde" << inicio << "sin leer:" << e.what();
        throw;
    }
}

// ---------------------------------------------------------------------------------------------
// Save

void ReglasEstudios::ReabreLineas() {
    fb::Transaction* tr = lineas_.transaction();
    if (tr && !tr->active()) tr->start();
    if (!lineas_.active()) lineas_.open();
}

bool ReglasEstudios::Graba() {
    const QString fecha = QString(Datos.Fecha).remove(QLatin1Char('/')).trimmed();
    if (!fecha.isEmpty() && (fecha.size() != 4 || !FuncionesFechas::EsFecha(fecha))) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Fecha InCorrecta ..."));
        return false;
    }
    const bool nueva = Modo == 3;
    const double primario = !nueva && HayFila(lineas_) ? Numero(lineas_, "Primario") : 0;
    if (!nueva && primario == 0) {
        qCWarning(lcVentas, "Estudio: cambio sin línea actual");
        return false;
    }
    fb::Transaction* tr = lineas_.transaction();
    if (!tr) {
        qCWarning(lcVentas, "Estudio: las líneas no tienen transacción");
        return false;
    }
    double clave = primario;
    try {
        if (lineas_.state() == fb::DataSetState::Insert || lineas_.state() == fb::DataSetState::Edit) lineas_.cancel();
        if (tr->active()) tr->commit();
        if (nueva) {
            procesos_.Ejecuta(procesos_.SPNuevaLineaVentas);
            clave = procesos_.SPNuevaLineaVentas.Salida(QStringLiteral("COD")).asDouble();
        }
        fb::TransactionGuard guard(*tr);
        lineas_.open();
        if (nueva) {
            lineas_.append();
            lineas_.fieldByName(QStringLiteral("Primario")).setFloat(clave);
        } else {
            if (!lineas_.locate(QStringLiteral("Primario"), fb::Value(primario)))
                throw fb::Error(QStringLiteral("Linea No Existe ..."));
            lineas_.edit();
        }
        const auto pon = [this](const char* campo, const fb::Value& valor) {
            lineas_.fieldByName(QLatin1String(campo)).setValue(valor);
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
        if (IvaReducido == kSi) Iva = ap.Iva1;
        pon("Iva", fb::Value(Iva));
        const double tasas[5] = {ap.Iva1, ap.Iva2, ap.Iva3, ap.Iva4, ap.Iva5};
        pon("TipoIva", fb::Value(ClaseIva(Numero(lineas_, "Iva"), tasas, Texto(lineas_, "TipoIva"))));
        // The line's amounts are worked out as it is posted; the triggers total the document.
        lineas_.post();
        guard.commit();
    } catch (const std::exception& e) {
        qCWarning(lcVentas) << "Estudio sin grabar:" << e.what();
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
        try {
            if (lineas_.state() != fb::DataSetState::Browse && lineas_.active()) lineas_.cancel();
            if (tr->active()) fb::rollbackQuietly(*tr);
            ReabreLineas();
        } catch (const std::exception& r) {
            qCWarning(lcVentas) << "Líneas sin reabrir:" << r.what();
        }
        return false;
    }
    guardada_ = clave;
    try {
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
