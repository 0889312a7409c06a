#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

#include <QDir>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/TransactionGuard.h"

namespace {

QString dosDigitos(int n) { return ("0" + QString::number(n)).right(2); }

void avisaError(const QString& que, const QString& detalle) {
    core::mensaje(core::TipoMensaje::Error, que + "\n" + detalle);
}

}  // namespace

TDMFactu::TDMFactu(ModulosDatos& aplicacion)
    : ConjuntosFactu(DataFactu, TransaccionAuxiliar),
      ParametrosFactu(*this, *this, aplicacion),
      OpcionesFactu(*this, *this),
      NumeracionFactu(TransaccionAuxiliar, SQLAuxiliar, *this, aplicacion),
      LineasFactu(*this, *this),
      DisenosFactu(*this, *this),
      ImpresionFactu(static_cast<ParametrosFactu&>(*this)),
      aplicacion_(aplicacion) {
    TRegistroAp& ap = TAp();
    // The short date format "dd/MM/yy" is fixed by the access layer and the date helpers
    // themselves, whatever the machine's locale.
    funciones_ = std::make_unique<TIBFunciones>();
    ListaBasesDatos.clear();

    // One reading of the clock, so that date and hour agree.
    const QDateTime ahora = core::Reloj::ahora();
    const QDate hoy = ahora.date();
    AnoTrabajo = static_cast<quint16>(hoy.year());
    MesTrabajo = static_cast<quint16>(hoy.month());
    DiaTrabajo = static_cast<quint16>(hoy.day());
    AnoCorto = dosDigitos(hoy.year());
    ap.FechaTrabajo = dosDigitos(hoy.day()) + "/" + dosDigitos(hoy.month()) + "/" + dosDigitos(hoy.year());
    ap.Periodo = "20" + dosDigitos(hoy.year());

    // Work done in the small hours of New Year's Day still belongs to the old year.
    const int hora = ahora.time().hour();
    const QString fecha = ap.FechaTrabajo;
    if (fecha.left(5) == "01/01" && hora <= 6) {
        ap.Periodo = TIBFunciones::AnoAnterior(ap.Periodo);
        ap.FechaTrabajo = "31/12/" + ap.Periodo.right(2);
    }
    // The VAT change of September 2012: the night before it still counts as August.
    if (ap.Periodo == "2012" && fecha.left(5) == "01/09" && hora < 6) {
        ap.FechaTrabajo = QStringLiteral("31/08/12");
        MesTrabajo = 8;
        DiaTrabajo = 31;
    }
    aplicacion.PeriodoTrabajo = ap.Periodo.toInt();
    ap.PortapapelesFilas.clear();
    // By the month of the working date, not today's: the night of 1 January 2013 works on
    // 31/12/12, which is after the change.
    ap.TramoPeriodo = 0;
    if (ap.Periodo == "2012") ap.TramoPeriodo = ap.FechaTrabajo.texto().mid(3, 2).toInt() <= 8 ? 1 : 2;

    EnlazaEventosConexion();
    DataFactu.disconnect();

    ap.EdicionCompleta = aplicacion.Title.toUpper() == QStringLiteral("Kestrima Cliente Servidor").toUpper() ? 1 : 0;
    // Already there is fine.
    QDir().mkdir(TIBFunciones::MisCompartidos() + "TemporalDalmuro");
}

TDMFactu::~TDMFactu() {
    TAp().PortapapelesFilas.clear();
    // What the datasets left pending is not kept: the disconnection rolls it back and says whose
    // it was (DataFactuBeforeDisconnect).
    try {
        DataFactu.disconnect();
    } catch (const std::exception& e) {
        avisaError(QStringLiteral("Error al desconectar la base de datos ..."), QString::fromUtf8(e.what()));
    }
}

QString TDMFactu::MontaTitulo(const QString& Titulo) const {
    const TRegistroAp& ap = TAp();
    const QString& quien = ap.NumeroAlmacenes == 0 ? ap.NombreEmpresa : ap.NombreAlmacen;
    return Titulo.left(255) + "  " + quien + "   " + ap.Periodo + "   " + ap.FechaTrabajo.texto();
}

TIBFunciones& Funciones() { return *DMFactu().funciones_; }
