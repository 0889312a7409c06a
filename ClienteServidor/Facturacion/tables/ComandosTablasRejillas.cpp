// The rules of the hub's grids when a grid itself inserts or edits a row: the code column is
// fixed while a row is changed, cost centres, zones and currencies propose their next code and
// refuse a taken one, and a typed ledger account is completed and checked against the ledger
// master.
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/tables/ComandosTablas.h"
#include "ClienteServidor/Facturacion/tables/THTABLAS.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/ui/TIBGridGet.h"

namespace {

// The code column (the first field) read-only while a row is changed, writable for a new one.
void PrimerCampo(TIBGridGet& g, bool soloLectura) {
    fb::DataSet* d = g.DataSet();
    if (d && d->fieldCount() > 0) d->field(0).readOnly = soloLectura;
}

bool Insertando(const fb::DataSet& d) { return d.state() == fb::DataSetState::Insert; }

bool Rehusa(const QString& texto) {
    FuncionesTexto::MensajeError(texto);
    return false;
}

}  // namespace

bool ComandosTablas::ReglaCodigoEntero(int tipo, fb::DataSet& conjunto, const QString& campo, int valor) {
    TDMFactu& f = DMFactu();
    fb::Field* c = conjunto.findField(campo);
    if (!c) return true;
    if (valor == 0) {
        const qint32 siguiente = tipo == 20   ? f.GeneraCodigoCentroCoste()
                                 : tipo == 21 ? f.GeneraCodigoZonaVenta()
                                              : f.GeneraCodigoDivisa();
        c->setInteger(siguiente);
        return true;
    }
    if (!Insertando(conjunto)) return true;
    const bool existe = tipo == 20   ? f.ExisteCentroCoste(valor)
                        : tipo == 21 ? f.ExisteZonaVenta(valor)
                                     : f.ExisteDivisa(valor);
    return existe ? Rehusa(QStringLiteral("Codigo ya Existe ...")) : true;
}

bool ComandosTablas::ReglaCuenta(fb::DataSet& conjunto, const QString& texto) {
    TDMFactu& f = DMFactu();
    fb::Field* c = conjunto.findField(QStringLiteral("CodigoCuentas"));
    if (!c) return true;
    QString t = texto.trimmed();
    if (t.size() <= 3) return Rehusa(QStringLiteral("Complete al Menos Cuenta de Mayor mínimo 4 Dígitos ..."));
    if (t.size() == 4) {
        QString cuenta;
        f.GeneraCodigoCuenta(t, cuenta);
        t = cuenta;
        c->setString(t);
    }
    // An account holds 9 characters: a longer text would fail in every lookup and in the post.
    if (t.size() > 9) return Rehusa(QStringLiteral("Cuenta InCorrecta ..."));
    if (t.size() >= 5) {
        t = FuncionesTexto::FormateaDocumento(t);
        c->setString(t);
    }
    if (!Insertando(conjunto)) return true;
    if (f.ExisteCuenta(t)) return Rehusa(QStringLiteral("Codigo ya Existe ..."));
    QString masa, gasto;
    if (!f.SacaDatosMaestroCuentas(t.left(4), masa, gasto))
        return Rehusa(QStringLiteral("Cuenta de Mayor No Existe, Revise Maestro Cuentas ..."));
    if (fb::Field* m = conjunto.findField(QStringLiteral("Masa"))) m->setString(masa);
    if (fb::Field* g = conjunto.findField(QStringLiteral("Gasto"))) g->setString(gasto);
    return true;
}

void ComandosTablas::ConectaRejillas() {
    for (int tipo : {8, 20, 21, 22, 32, 34, 33, 31, 35, 40, 41, 78, 80, 82, 83}) {
        TIBGridGet* g = hub_.RejillaTipo(tipo);
        if (!g) continue;
        const TNotifyEvent alEditar = g->AlEditar, alInsertar = g->AlInsertar;
        g->AlEditar = [g, alEditar](QObject* s) {
            PrimerCampo(*g, true);
            if (alEditar) alEditar(s);
        };
        g->AlInsertar = [g, alInsertar](QObject* s) {
            PrimerCampo(*g, false);
            if (alInsertar) alInsertar(s);
        };
    }
    const std::pair<int, const char*> enteros[] = {{20, "CODIGOCENTROSCOSTE"},
                                                   {21, "CODIGOZONASVENTAS"},
                                                   {22, "CODIGODIVISAS"}};
    for (const auto& [tipo, nombre] : enteros) {
        TIBGridGet* g = hub_.RejillaTipo(tipo);
        if (!g) continue;
        const QString campo = QString::fromLatin1(nombre);
        const TValidaCampoEvent previo = g->AlValidarCampo;
        g->AlValidarCampo = [g, tipo, campo, previo](QObject* s, const QString& c, double& d, int e, const QString& t) {
            if (previo) previo(s, c, d, e, t);
            if (c.toUpper() != campo || !g->DataSet()) return;
            if (!ReglaCodigoEntero(tipo, *g->DataSet(), campo, e)) g->Valid = false;
        };
    }
    if (TIBGridGet* g = hub_.RejillaTipo(8)) {
        const TValidaCampoEvent previo = g->AlValidarCampo;
        g->AlValidarCampo = [g, previo](QObject* s, const QString& c, double& d, int e, const QString& t) {
            if (previo) previo(s, c, d, e, t);
            if (c.toUpper() != QLatin1String("CODIGOCUENTAS") || !g->DataSet()) return;
            if (!ReglaCuenta(*g->DataSet(), t)) g->Valid = false;
        };
    }
}
