/*
 * Builds the family rate prices card on the shared family rates dataset and registers it with
 * RegistroFormularios by name. The constructor lays out the header fields, the "General" page and
 * the "Fin" page. A supplier search runs through the replaceable BuscaProveedor and writes the
 * chosen code to both the field and the dataset row. Saving uses the shared tarifasfamilia rules
 * for the code and the steps, once Valida has accepted the name, the family and any supplier.
 */
#include "ClienteServidor/Facturacion/tables/THTARIFASPRECIO.h"

#include <QGridLayout>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "ClienteServidor/Facturacion/tables/RegistroTablas.h"
#include "ClienteServidor/Facturacion/tables/ReglasTarifasFamilia.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"

THTARIFASPRECIO::THTARIFASPRECIO(QWidget* parent)
    : FichaFamilia(DMTablas().FTarifasFamilia, QStringLiteral("HTARIFASPRECIO"), parent) {
    setWindowTitle(QStringLiteral("Mantenimiento Tarifas Precio"));
    // The default search opens THBUSCARGENERAL with this card as parent; if a caller empties this
    // function, EProveedorAlBuscar does nothing.
    BuscaProveedor = [this](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, this); };
    EFamilia = CampoPanel("EFamilia", QStringLiteral("Familia"), QStringLiteral("Familia"), 200);
    CampoPanel("EDenominacion", QStringLiteral("Denominacion"), QStringLiteral("Denominación"));

    TGeneral = Pagina("TGeneral", QStringLiteral("General"));
    // The nine price fields are bound by position: k = 0 gives the widget "EPrecio1" on column
    // "PrecioT1" captioned "Precio Tarifa 1", and k = 8 gives "EPrecio9" on "PrecioT9".
    for (int k = 0; k < 9; ++k) {
        const QByteArray nombre = "EPrecio" + QByteArray::number(k + 1);
        EPrecio[k] = Campo(TGeneral, nombre.constData(), QStringLiteral("PrecioT%1").arg(k + 1),
                           QStringLiteral("Precio Tarifa %1").arg(k + 1), 120);
    }
    EPrecioUC = Campo(TGeneral, "EPrecioUC", QStringLiteral("PrecioUC"), QStringLiteral("Precio Ultima Compra"), 120);
    EProveedor = Campo(TGeneral, "EProveedor", QStringLiteral("Proveedor"), QStringLiteral("Proveedor"), 120);
    EProveedor->AlBuscar = [this](QObject*) { EProveedorAlBuscar(); };
    QGridLayout* g = Rejilla(TGeneral);
    // Room on the left for the longest caption, "Precio Ultima Compra".
    g->setColumnMinimumWidth(0, 160);
    BAvPag = AvPagEnRejilla(TGeneral);

    // CreaFin runs before CreaMenu so that the "Fin" menu entry receives TFin and BGrabar as
    // CreaFin leaves them.
    CreaFin(QStringLiteral("GRABAR"));
    CreaMenu(QStringLiteral("&Menu Tárifas"),
             {{QStringLiteral("Tarifas Precio"), TGeneral, EProveedor}, {QStringLiteral("Fin"), TFin, BGrabar}});
    FinConEnd = true;
    CancelaConMovimiento = true;
    Termina();
    resize(520, 560);
}

void THTARIFASPRECIO::EProveedorAlBuscar() {
    try {
        if (!BuscaProveedor) return;
        PeticionBusqueda p;
        p.TipoBusqueda = 3;
        // The code typed in the field, read as an integer, starts the search.
        p.ProveedorBusqueda = FuncionesTexto::TextoToEntero(EProveedor->text());
        const auto r = BuscaProveedor(p);
        // A cancelled search leaves both the field and the row as they were.
        if (!r) return;
        EProveedor->setText(QString::number(r->ProveedorBusqueda));
        // The row's "Proveedor" column is written as well as the field text, because Valida reads
        // the supplier from the row, not from the widget.
        Conjunto().fieldByName(QStringLiteral("Proveedor")).setInteger(r->ProveedorBusqueda);
        EProveedor->selectAll();
    } catch (const std::exception& e) {
        // A failed search is only logged; no message reaches the user, and the field keeps its
        // text.
        qCWarning(lcTablas) << "Búsqueda de proveedor:" << core::TextoExcepcion(e);
    }
}

QString THTARIFASPRECIO::CodigoGrabacion() { return tarifasfamilia::Codigo(Conjunto()); }

bool THTARIFASPRECIO::Valida() {
    const TIBDataGet& d = Conjunto();
    if (d.fieldByName(QStringLiteral("Denominacion")).asString().isEmpty())
        return Rehusa(tarifasfamilia::NombreIncorrecto, TGeneral, EDenominacion);
    // The name is read from the row, while the family is read from the widget text, trimmed, so a
    // family of only spaces is refused.
    if (EFamilia->text().trimmed().isEmpty()) return Rehusa(tarifasfamilia::FamiliaIncorrecta, TGeneral, EFamilia);
    const qint32 proveedor = static_cast<qint32>(d.fieldByName(QStringLiteral("Proveedor")).value().asInt64());
    // A supplier of 0 counts as none and skips the lookup. For any other code, an empty optional
    // from ExisteProveedor refuses the save just as false does.
    if (proveedor != 0 && tarifasfamilia::ExisteProveedor(proveedor) != std::optional<bool>(true))
        return Rehusa(tarifasfamilia::ProveedorIncorrecto, TGeneral, EFamilia);
    return true;
}

PasosGrabacion THTARIFASPRECIO::Pasos() { return tarifasfamilia::Pasos(); }

void RegistraTHTARIFASPRECIO() {
    // The factory is registered under the class name, so the shell can build the card from that
    // name with a given parent.
    RegistroFormularios::instancia().Registra(QStringLiteral("THTARIFASPRECIO"),
                                              [](QWidget* padre) -> QWidget* { return new THTARIFASPRECIO(padre); });
}
