/*
 * Edits a model row of the VModelo view: its code and its denomination. The code is checked when
 * focus leaves it (SalidaCodigo), and the whole row is checked on save (Valida). The family save
 * takes Pasos: it rereads the saved article by its code and repositions the list among codes that
 * have RaizArticulo characters, starting at the saved code. Grabado then hands the code to
 * DMFactu's ModeloBusqueda.
 */
#include "ClienteServidor/Facturacion/tables/THMODELO.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGet.h"

namespace {

const QString kCodigo = QStringLiteral("CodigoArticulos");

}  // namespace

THMODELO::THMODELO(QWidget* parent) : FichaFamilia(DMVistas().VModelo, QStringLiteral("HMODELO"), parent) {
    setWindowTitle(QStringLiteral("Mantenimiento Modelo"));
    CampoPanel("ECodigo", kCodigo, QStringLiteral("Código"), 180);
    CampoPanel("EModelo", QStringLiteral("Denominacion"), QStringLiteral("Modelo"));
    // 0: no limit.
    ECodigo->setMaxLength(TAp().RaizArticulo > 0 ? TAp().RaizArticulo : 32767);
    CreaFin(QStringLiteral("GRABAR"));
    CreaMenu(QStringLiteral("&Menu"), {{QStringLiteral("Fin")}});
    Termina();
}

bool THMODELO::CompruebaCodigo() {
    // In browse state nothing is checked. When editing an existing row, only the empty-code check
    // below applies.
    if (!Editando()) return true;
    const QString codigo = Conjunto().fieldByName(kCodigo).asString().trimmed();
    if (codigo.isEmpty()) {
        core::mensaje(core::TipoMensaje::Aviso, QStringLiteral("Modelo InCorrecto ..."));
        return false;
    }
    if (!Insertando()) return true;
    const int raiz = TAp().RaizArticulo;
    // With RaizArticulo set to 4, "A12" is refused with "Obligado 4 Caracteres" and "A123" passes
    // on to the existence check.
    if (raiz != 0 && codigo.size() != raiz) {
        core::mensaje(core::TipoMensaje::Aviso,
                      QStringLiteral("Obligado ") + QString::number(raiz) + QStringLiteral(" Caracteres"));
        return false;
    }
    QString encontrado;
    // Any non-empty result from BuscaArticulo counts as a code already in use.
    DMFactu().BuscaArticulo(codigo, encontrado);
    if (!encontrado.isEmpty()) {
        core::mensaje(core::TipoMensaje::Error, QStringLiteral("Modelo ya Existe ..."));
        return false;
    }
    return true;
}

void THMODELO::SalidaCodigo() {
    if (!CompruebaCodigo()) ECodigo->setFocus(Qt::OtherFocusReason);
}

QString THMODELO::CodigoGrabacion() { return Conjunto().fieldByName(kCodigo).asString(); }

bool THMODELO::Valida() {
    const TIBDataGet& d = Conjunto();
    // The name is checked before the code, and each refusal puts the focus on the field that
    // failed. Only the code refusal also passes TFin.
    if (d.fieldByName(QStringLiteral("Denominacion")).asString().trimmed().isEmpty())
        return Rehusa(QStringLiteral("Nombre Modelo InCorrecto ..."), nullptr, EDenominacion);
    if (d.fieldByName(kCodigo).asString().trimmed().isEmpty())
        return Rehusa(QStringLiteral("Código Modelo InCorrecto ..."), TFin, ECodigo);
    return true;
}

PasosGrabacion THMODELO::Pasos() {
    PasosGrabacion p;
    p.campoClave = kCodigo;
    p.reseleccion = [](const QString&) {
        return QStringList{QStringLiteral("Select * From Articulos"),
                           QStringLiteral("where CodigoArticulos = :InCodigo")};
    };
    const int raiz = TAp().RaizArticulo;
    // RaizArticulo is captured when Pasos is called, so the query uses the value of that moment.
    p.reposicion = [raiz](const QString&) {
        QStringList l{QStringLiteral("Select CodigoArticulos, Denominacion From Articulos"),
                      QStringLiteral("where Denominacion is not null")};
        // With RaizArticulo set to 4, the query gains "and StrLen( CodigoArticulos ) = 4", so the
        // list holds only models and not longer article codes.
        if (raiz != 0) l << QStringLiteral("  and StrLen( CodigoArticulos ) = ") + QString::number(raiz);
        l << QStringLiteral("  and CodigoArticulos >= :InCodigo") << QStringLiteral("Order By CodigoArticulos");
        return l;
    };
    return p;
}

// ModeloBusqueda keeps the first 6 characters: the list then starts at or before the saved code.
void THMODELO::Grabado(const QString& codigo) { DMFactu().ModeloBusqueda = codigo; }
