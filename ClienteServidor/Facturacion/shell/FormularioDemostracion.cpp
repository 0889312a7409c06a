/*
 * Builds an accounts maintenance dialog over two datasets, each on its own transaction: the
 * accounts, which are read by a code range, and the payment methods, which are read once to fill a
 * combo. CreaDatos declares and opens the datasets and their FuenteDatos sources. CreaControles,
 * CreaFicha and CreaLista bind the controls to those sources, so they need DSCuentas and
 * DSFormasPago to exist already. AbreCuentas then reads EDesde and EHasta, which only CreaFicha
 * creates. GrabaCuenta gates every move, refresh, search and close: a pending edit or insert is
 * saved first, and the action stops when that save fails.
 */
#include "ClienteServidor/Facturacion/shell/FormularioDemostracion.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/Attachment.h"
#include "IBObjetos/ui/TBuscar.h"
#include "IBObjetos/ui/TCanvasButton.h"
#include "IBObjetos/ui/THBuscar.h"
#include "IBObjetos/ui/TIBBoton.h"
#include "IBObjetos/ui/TIBDBComboGet.h"
#include "IBObjetos/ui/TIBDBSubeComboGet.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBEquisGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBListBoxGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBNavegador.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBTextoGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

// The controls put their caption to their own left, on their parent: a first column this wide
// keeps those captions clear of the neighbours.
constexpr int kAnchoEtiquetas = 130;

// Builds a grid whose column 0 is left empty at kAnchoEtiquetas wide for the captions the controls
// paint. Column 1 holds the controls and takes all the extra width.
QGridLayout* RejillaConEtiquetas(QWidget* padre) {
    auto* g = new QGridLayout(padre);
    g->setColumnMinimumWidth(0, kAnchoEtiquetas);
    g->setColumnStretch(1, 1);
    g->setVerticalSpacing(8);
    return g;
}

}  // namespace

// Each dataset receives the address of its transaction, and the header declares the transactions
// first, so they are already built at this point.
FormularioDemostracion::FormularioDemostracion(fb::Attachment* db, QWidget* parent)
    : QDialog(parent), FCuentas(db, &TrCuentas), FFormasPago(db, &TrFormasPago) {
    setWindowTitle(QStringLiteral("Cuentas"));
    CreaDatos(db);
    CreaControles();
    // This runs after CreaControles because it reads EDesde and EHasta. Nothing is being edited
    // yet, so its GrabaCuenta call returns true at once.
    AbreCuentas();
    resize(900, 640);
}

// The members FCuentas and FFormasPago are destroyed after this body but before QDialog's own
// destructor deletes the children. Deleting the direct child widgets here is what puts them first.
FormularioDemostracion::~FormularioDemostracion() {
    // The controls go before the datasets they show.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete w;
}

void FormularioDemostracion::CreaDatos(fb::Attachment* db) {
    TrCuentas.setDatabase(db);
    TrFormasPago.setDatabase(db);

    FCuentas.setObjectName(QStringLiteral("FCuentas"));
    FCuentas.NombreTabla = QStringLiteral("Cuentas");
    // Each declaration gives a column of the accounts a picture type, a size and a caption. Only
    // the code gets the trailing true.
    FCuentas.IBCamposGet.Declara(QStringLiteral("CodigoCuentas"), tpCtaDetalle, 9, QStringLiteral("Cuenta"), true);
    FCuentas.IBCamposGet.Declara(QStringLiteral("Denominacion"), tpSinPicture, 40, QStringLiteral("Denominación"));
    FCuentas.IBCamposGet.Declara(QStringLiteral("Nif"), tpSinPicture, 15, QStringLiteral("N.I.F."));
    FCuentas.IBCamposGet.Declara(QStringLiteral("Poblacion"), tpSinPicture, 50, QStringLiteral("Población"));
    FCuentas.IBCamposGet.Declara(QStringLiteral("Provincia"), tpSinPicture, 50, QStringLiteral("Provincia"));
    FCuentas.IBCamposGet.Declara(QStringLiteral("FormaPago"), tpEntero, 10, QStringLiteral("Forma de pago"));
    FCuentas.IBCamposGet.Declara(QStringLiteral("RecEquivalencia"), tpSinPicture, 2, QStringLiteral("Recargo"));
    FCuentas.IBCamposGet.Declara(QStringLiteral("Riesgo"), tpEuros, 15, QStringLiteral("Riesgo"));
    FCuentas.IBCamposGet.Declara(QStringLiteral("DtoComercial"), tpDecimal2, 6, QStringLiteral("Dto. comercial"));
    // Each save commits and the accounts stay open on the same row.
    FCuentas.TipoTransaccion = ttCommitRetaining;
    // The source is parented to the form, so Qt deletes it with the form.
    DSCuentas = new FuenteDatos(this);
    DSCuentas->setDataSet(&FCuentas);

    FFormasPago.setObjectName(QStringLiteral("FFormasPago"));
    FFormasPago.NombreTabla = QStringLiteral("FormasPago");
    DSFormasPago = new FuenteDatos(this);
    DSFormasPago->setDataSet(&FFormasPago);
    // The payment methods are opened only here and the form never refreshes them. If they fail to
    // open, the user gets a warning and the form is still built.
    try {
        FFormasPago.NuevaSelect();
        FFormasPago.selectSql << QStringLiteral("Select CodigoFormasPago, Denominacion From FormasPago")
                              << QStringLiteral("Order By CodigoFormasPago");
        FFormasPago.open();
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Aviso, QString::fromUtf8(e.what()));
    }
}

void FormularioDemostracion::AbreCuentas() {
    // A refresh with an unsaved account saves it first. If that save fails, the rows already open
    // stay as they are and the new range is not applied.
    if (!GrabaCuenta()) return;
    // An empty bound takes the lowest or highest account.
    const QString desde = EDesde->text().trimmed().isEmpty() ? QStringLiteral("0") : EDesde->text().trimmed();
    const QString hasta = EHasta->text().trimmed().isEmpty() ? QStringLiteral("999999999") : EHasta->text().trimmed();
    try {
        // The select is rebuilt on every call. The parameters are set only after the statement and
        // the generated ones are in place, because they are looked up by name in it.
        FCuentas.NuevaSelect();
        FCuentas.selectSql << QStringLiteral("Select CodigoCuentas, Denominacion, Nif, Poblacion, Provincia,")
                           << QStringLiteral("  FormaPago, RecEquivalencia, Riesgo, DtoComercial")
                           << QStringLiteral("From Cuentas")
                           << QStringLiteral("where CodigoCuentas >= :Desde and CodigoCuentas <= :Hasta")
                           << QStringLiteral("Order By CodigoCuentas");
        // Insert, modify, delete and re-read by the table's key, over the selected columns.
        FCuentas.generateStatements(QStringLiteral("Cuentas"));
        FCuentas.param(QStringLiteral("Desde")).setString(desde);
        FCuentas.param(QStringLiteral("Hasta")).setString(hasta);
        // Any exception from building or opening the select is shown as a warning and not passed
        // on to the caller.
        FCuentas.Abre();
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Aviso, QString::fromUtf8(e.what()));
    }
}

// Returns true at once when the accounts are browsing or closed. Only Edit and Insert reach the
// save, and a thrown error turns into a warning and false.
bool FormularioDemostracion::GrabaCuenta() {
    const fb::DataSetState estado = FCuentas.state();
    if (estado != fb::DataSetState::Edit && estado != fb::DataSetState::Insert) return true;
    try {
        // What the focused field holds goes in first; a record nobody changed is just dropped.
        FCuentas.checkBrowseMode();
        // With ttCommitRetaining, the commit keeps the cursor, so the grid and fields stay on the
        // saved row.
        FCuentas.Graba();
        return true;
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Aviso, QString::fromUtf8(e.what()));
        return false;
    }
}

void FormularioDemostracion::reject() {
    // Without this override, Escape or the close box would reach QDialog::reject directly and
    // discard an unsaved account silently.
    if (GrabaCuenta()) QDialog::reject();
}

void FormularioDemostracion::BorraCuenta() {
    // A row being added is dropped without asking, because it has nothing on the server to delete.
    if (FCuentas.state() == fb::DataSetState::Insert) {
        FCuentas.Cancela();
        return;
    }
    // A closed or empty dataset has no current account, so there is nothing to confirm.
    if (!FCuentas.active() || FCuentas.isEmpty()) return;
    // The code comes from the field's current value, which may still hold an unsaved edit. That is
    // why it is read before Cancela.
    const QString codigo = FCuentas.fieldByName(QStringLiteral("CodigoCuentas")).asString().trimmed();
    if (core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("Esta Ud. Seguro de Borrar la Cuenta ") + codigo + QStringLiteral(" ..."),
                      core::Botones::SiNo) != core::Respuesta::Si)
        return;
    FCuentas.Cancela();  // the row goes as it was read
    FCuentas.Borra();
}

void FormularioDemostracion::BuscaCuenta() {
    // The search runs against the database, not the open rows, so a pending edit is saved first.
    if (!GrabaCuenta()) return;
    TBuscar b;
    b.BaseDatosBuscar = FCuentas.database();
    b.Titulo = QStringLiteral("Buscar Cuenta");
    b.CamposBusqueda = QStringLiteral("Cuenta, Nombre");
    b.PicturesBusqueda = QStringLiteral("SinPicture, SinPicture");
    b.Columnas = QStringLiteral("CodigoCuentas, Denominacion");
    b.AnchosColumnas = QStringLiteral("90, 300");
    // Two selects: by code, starting at the typed value, or by name containing it. Each returns
    // the code as its first column.
    b.Select1 = {QStringLiteral("Select CodigoCuentas, Denominacion From Cuentas"),
                 QStringLiteral("where CodigoCuentas >= :InValor1"), QStringLiteral("Order By CodigoCuentas")};
    b.Select2 = {QStringLiteral("Select CodigoCuentas, Denominacion From Cuentas"),
                 QStringLiteral("where Denominacion containing :InValor1"), QStringLiteral("Order By Denominacion")};
    THBuscar h(this);
    h.PreparaLista(b);
    // If the dialog is cancelled, the current account stays where it was.
    if (h.exec() != QDialog::Accepted) return;
    h.DevuelveResultado(b);
    // When the chosen code lies outside the filter's range, the locate has no row to find among
    // the open rows.
    if (!b.Resultado.isEmpty()) FCuentas.locate(QStringLiteral("CodigoCuentas"), fb::Value(b.Resultado));
}

void FormularioDemostracion::CreaControles() {
    auto* raiz = new QVBoxLayout(this);

    // Process menu: the form's actions by their captions.
    APrimero = new QAction(QStringLiteral("Primera cuenta"), this);
    AUltimo = new QAction(QStringLiteral("Última cuenta"), this);
    AVerLista = new QAction(QStringLiteral("Ver lista"), this);
    AVerFicha = new QAction(QStringLiteral("Ver ficha"), this);
    addActions({APrimero, AUltimo, AVerLista, AVerFicha});
    // The menu's first and last entries move the dataset directly.
    connect(APrimero, &QAction::triggered, this, [this] { FCuentas.Primero(); });
    connect(AUltimo, &QAction::triggered, this, [this] { FCuentas.Ultimo(); });
    MCProcesos = new TIBMenuCombo(this);
    MCProcesos->ActionList = this;
    // The entries are copied from the actions' texts, so an entry and its action cannot drift
    // apart.
    MCProcesos->Items = QStringList{APrimero->text(), AUltimo->text(), AVerLista->text(), AVerFicha->text()};
    MCProcesos->setMinimumHeight(30);
    raiz->addWidget(MCProcesos);

    // Navigator bar: the form moves its dataset, saving the account being edited first.
    NCuentas = new TIBNavegador(this);
    NCuentas->AlPrimero = [this](QObject*) {
        if (GrabaCuenta()) FCuentas.Primero();
    };
    NCuentas->AlAnterior = [this](QObject*) {
        if (GrabaCuenta()) FCuentas.Anterior();
    };
    NCuentas->AlSiguiente = [this](QObject*) {
        if (GrabaCuenta()) FCuentas.Siguiente();
    };
    NCuentas->AlUltimo = [this](QObject*) {
        if (GrabaCuenta()) FCuentas.Ultimo();
    };
    // Adding saves any pending account first, then opens a blank row on the Ficha page with focus
    // on the code.
    NCuentas->AlInsertar = [this](QObject*) {
        if (!GrabaCuenta()) return;
        FCuentas.Nuevo();
        PCCuentas->setCurrentIndex(0);
        ECodigo->setFocus(Qt::OtherFocusReason);
    };
    // Editing starts on the current row and puts focus on the name, leaving the key field alone.
    NCuentas->AlEditar = [this](QObject*) {
        FCuentas.Modifica();
        PCCuentas->setCurrentIndex(0);
        EDenominacion->setFocus(Qt::OtherFocusReason);
    };
    NCuentas->AlBorrar = [this](QObject*) { BorraCuenta(); };
    NCuentas->AlBuscar = [this](QObject*) { BuscaCuenta(); };
    NCuentas->AlRefrescar = [this](QObject*) { AbreCuentas(); };
    // The filter button only moves the user to the range. The Filtrar button runs it, through
    // AbreCuentas.
    NCuentas->AlFiltrar = [this](QObject*) { EDesde->setFocus(); };
    // Clearing both bounds makes AbreCuentas fall back to the full range, 0 to 999999999.
    NCuentas->AlDesHacerFiltro = [this](QObject*) {
        EDesde->clear();
        EHasta->clear();
        AbreCuentas();
    };
    NCuentas->Loaded();
    NCuentas->SigueA(DSCuentas);
    NCuentas->VistaPreviaTeclas(this);
    raiz->addWidget(NCuentas);

    // The tabs are added in this order, so index 0 is Ficha and index 1 is Lista. Every
    // setCurrentIndex call in this form relies on that order.
    PCCuentas = new TIBPaginaControlGet(this);
    PCCuentas->addTab(CreaFicha(), QStringLiteral("Ficha"));
    PCCuentas->addTab(CreaLista(), QStringLiteral("Lista"));
    PCCuentas->Loaded();
    raiz->addWidget(PCCuentas, 1);
    connect(AVerLista, &QAction::triggered, this, [this] { PCCuentas->setCurrentIndex(1); });
    connect(AVerFicha, &QAction::triggered, this, [this] { PCCuentas->setCurrentIndex(0); });
    // CBVentas exists only once CreaFicha has run, during the addTab above.
    CBVentas->OnClick = [this](QObject*) { PCCuentas->setCurrentIndex(1); };
}

QWidget* FormularioDemostracion::CreaFicha() {
    auto* ficha = new QWidget;
    auto* columnas = new QHBoxLayout(ficha);

    // The record, bound to the accounts.
    auto* datos = new QGroupBox(QStringLiteral("Cuenta"));
    QGridLayout* g = RejillaConEtiquetas(datos);
    int fila = 0;
    // Gives each bound field the name "E" plus its column, so "Nif" becomes "ENif", and puts it on
    // the next row. Because fila is captured by reference, the hand-placed controls that follow
    // continue the same row count.
    auto enlaza = [&](TIBGet*& e, const char* campo) {
        e = new TIBGet(datos);
        e->setObjectName(QStringLiteral("E") + QLatin1String(campo));
        e->PonDataSource(DSCuentas);
        e->PonDataField(QLatin1String(campo));
        g->addWidget(e, fila++, 1);
    };
    enlaza(ECodigo, "CodigoCuentas");
    enlaza(EDenominacion, "Denominacion");
    enlaza(ENif, "Nif");
    enlaza(EPoblacion, "Poblacion");
    enlaza(ERiesgo, "Riesgo");
    enlaza(EDto, "DtoComercial");
    TProvincia = new TIBTextoGet(datos);
    TProvincia->PonDataSource(DSCuentas);
    TProvincia->PonDataField(QStringLiteral("Provincia"));
    TProvincia->setMinimumHeight(22);
    g->addWidget(TProvincia, fila++, 1);
    // The combo's two items are the values it shows and stores in RecEquivalencia, which is
    // declared with size 2.
    CBRecargo = new TIBDBComboGet(datos);
    CBRecargo->Etiqueta = QStringLiteral("Recargo");
    CBRecargo->addItems({QStringLiteral("Si"), QStringLiteral("No")});
    CBRecargo->PonDataSource(DSCuentas);
    CBRecargo->PonDataField(QStringLiteral("RecEquivalencia"));
    g->addWidget(CBRecargo, fila++, 1);
    // Shows Denominacion from the payment methods and stores the matching CodigoFormasPago in the
    // account's FormaPago field.
    CBFormaPago = new TIBDBSubeComboGet(datos);
    CBFormaPago->Etiqueta = QStringLiteral("Forma de pago");
    CBFormaPago->PintaEtiqueta = true;
    CBFormaPago->KeyField = QStringLiteral("CodigoFormasPago");
    CBFormaPago->ListField = QStringLiteral("Denominacion");
    CBFormaPago->PonListSource(DSFormasPago);
    CBFormaPago->PonDataSource(DSCuentas);
    CBFormaPago->PonDataField(QStringLiteral("FormaPago"));
    g->addWidget(CBFormaPago, fila++, 1);
    auto* grabacion = new QHBoxLayout;
    BGrabar = new TIBBoton(datos);
    BGrabar->setText(QStringLiteral("Grabar"));
    BGrabar->setMinimumSize(90, 30);
    connect(BGrabar, &QPushButton::clicked, this, [this] { GrabaCuenta(); });
    BCancelar = new TIBBoton(datos);
    BCancelar->setText(QStringLiteral("Cancelar"));
    BCancelar->setMinimumSize(90, 30);
    connect(BCancelar, &QPushButton::clicked, this, [this] { FCuentas.Cancela(); });
    // The buttons go before the accounts close, when the form is destroyed.
    auto editando = [this, grabar = QPointer<TIBBoton>(BGrabar), cancelar = QPointer<TIBBoton>(BCancelar)] {
        const fb::DataSetState e = FCuentas.state();
        // Both buttons are enabled only while an account is being edited or added.
        const bool si = e == fb::DataSetState::Edit || e == fb::DataSetState::Insert;
        if (grabar) grabar->setEnabled(si);
        if (cancelar) cancelar->setEnabled(si);
    };
    // BGrabar is the connection's context, so the connection is removed when that button is
    // deleted.
    connect(DSCuentas, &FuenteDatos::stateChanged, BGrabar, editando);
    // The signal fires only on changes, so this call sets the initial state, with both buttons
    // disabled since nothing is open yet.
    editando();
    grabacion->addWidget(BGrabar);
    grabacion->addWidget(BCancelar);
    grabacion->addStretch(1);
    g->addLayout(grabacion, fila++, 1);
    // An empty stretching row below the last control keeps the rows packed at the top.
    g->setRowStretch(fila, 1);
    // The record and the filter share the width 3 to 2.
    columnas->addWidget(datos, 3);

    // A listing filter: typed fields of several pictures and the plain controls.
    auto* filtro = new QGroupBox(QStringLiteral("Filtro"));
    QGridLayout* f = RejillaConEtiquetas(filtro);
    fila = 0;
    // Every typed field defaults to tpSinPeticion. Only the two bounds that AbreCuentas reads get
    // tpDesde and tpHasta.
    auto tecleado = [&](TIBEditGet*& e, TTipoPicture picture, const QString& etiqueta,
                        TTipoPeticion peticion = tpSinPeticion) {
        e = new TIBEditGet(filtro, picture, etiqueta, peticion);
        f->addWidget(e, fila++, 1);
    };
    tecleado(EDesde, tpCtaDetalle, QStringLiteral("Desde cuenta"), tpDesde);
    tecleado(EHasta, tpCtaDetalle, QStringLiteral("Hasta cuenta"), tpHasta);
    tecleado(EFecha, tpFecha6, QStringLiteral("Fecha"));
    tecleado(EImporte, tpEuros, QStringLiteral("Importe"));
    tecleado(EUnidades, tpEntero, QStringLiteral("Unidades"));
    tecleado(ESerie, tpSerie, QStringLiteral("Serie"));
    CBOrden = new TIBXComboGet(filtro);
    CBOrden->Etiqueta = QStringLiteral("Orden");
    CBOrden->addItems({QStringLiteral("Por Cuenta"), QStringLiteral("Por Nombre")});
    // The codes pair with the items by position, so "Por Cuenta" is "C" and "Por Nombre" is "N".
    CBOrden->ListaCodigos = QStringList{QStringLiteral("C"), QStringLiteral("N")};
    CBOrden->setCurrentIndex(0);
    f->addWidget(CBOrden, fila++, 1);
    XSoloClientes = new TIBEquisGet(filtro);
    XSoloClientes->setObjectName(QStringLiteral("XSoloClientes"));
    XSoloClientes->setText(QStringLiteral("Solo clientes"));
    f->addWidget(XSoloClientes, fila++, 1);
    LBGrupos = new TIBListBoxGet(filtro);
    LBGrupos->addItems({QStringLiteral("4 Acreedores y deudores"), QStringLiteral("5 Cuentas financieras"),
                        QStringLiteral("6 Compras y gastos"), QStringLiteral("7 Ventas e ingresos")});
    LBGrupos->setMaximumHeight(90);
    f->addWidget(LBGrupos, fila++, 1);
    auto* botones = new QHBoxLayout;
    BOk = new TIBBoton(filtro);
    BOk->PonATipoBoton(tbOk);
    BOk->ModalResult = 0;  // here it filters; the form stays open
    BOk->setText(QStringLiteral("Filtrar"));
    connect(BOk, &QPushButton::clicked, this, [this] { AbreCuentas(); });
    BSalir = new TIBBoton(filtro);
    BSalir->PonATipoBoton(tbSalir);
    BSalir->setText(QStringLiteral("Salir"));
    BSalir->setMinimumSize(90, 30);
    CBVentas = new TCanvasButton(filtro);
    CBVentas->PonCaption(QStringLiteral("Lista"));
    CBVentas->PonPaintGradient(true);
    TDatosGradiante d;
    d.BeginColor = QColor(30, 90, 200);
    d.EndColor = QColor(10, 20, 60);
    CBVentas->PonGradient(d);
    CBVentas->PonFontColor(Qt::white);
    CBVentas->setMinimumSize(110, 40);
    botones->addWidget(BOk);
    botones->addWidget(BSalir);
    botones->addWidget(CBVentas);
    botones->addStretch(1);
    // The button row spans both columns, starting under the captions.
    f->addLayout(botones, fila++, 0, 1, 2);
    f->setRowStretch(fila, 1);
    columnas->addWidget(filtro, 2);

    // Each control's Loaded call comes only after it has been created, configured and bound.
    for (TIBGet* e : {ECodigo, EDenominacion, ENif, EPoblacion, ERiesgo, EDto}) e->Loaded();
    TProvincia->Loaded();
    CBRecargo->Loaded();
    CBFormaPago->Loaded();
    CBOrden->Loaded();
    return ficha;
}

// Builds a read-only list of the same accounts. A double-click on a row returns to the Ficha page,
// showing that row's record.
QWidget* FormularioDemostracion::CreaLista() {
    auto* lista = new QWidget;
    auto* l = new QVBoxLayout(lista);
    GCuentas = new TIBGridGet(lista);
    GCuentas->ReadOnly = true;
    GCuentas->TipoEdicion = teConsulta;
    GCuentas->Columns.Add(QStringLiteral("CODIGOCUENTAS"), QStringLiteral("Cuenta"), 90);
    GCuentas->Columns.Add(QStringLiteral("DENOMINACION"), QStringLiteral("Denominación"), 300);
    GCuentas->Columns.Add(QStringLiteral("POBLACION"), QStringLiteral("Población"), 160);
    GCuentas->Columns.Add(QStringLiteral("RIESGO"), QStringLiteral("Riesgo"), 110);
    GCuentas->Columns.Add(QStringLiteral("DTOCOMERCIAL"), QStringLiteral("Dto."), 60);
    GCuentas->SetOptions(dgTitles | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection);
    GCuentas->SetDataSource(DSCuentas);
    GCuentas->Loaded();
    GCuentas->OnDblClick = [this](QObject*) { PCCuentas->setCurrentIndex(0); };
    l->addWidget(GCuentas);
    return lista;
}
