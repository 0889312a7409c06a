/*
 * Supplies the shared frame of billing process dialogs. CreaMarco builds the bold title, the
 * process menu combo and a page control with its tabs at the bottom. CreaPaginas adds the General,
 * Particular and Cambio Periodo pages and hides the tab bar. ColocaPaginaGeneral lays out the
 * Desde/Hasta rows and the buttons, and the small builders make named fields, combos and shortcut
 * actions. Keys reach FormKeyDown two ways: Escape through keyPressEvent, and Enter or the keypad
 * plus from the menu's list through TeclaMenu. Filters are restored and saved under the
 * application's parameters, and Confirma opens a registered dialog for each batch of document
 * numbers.
 */
#include "ClienteServidor/Facturacion/shell/FormularioFacturacion.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <stdexcept>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/TIBAplicacion.h"
#include "IBObjetos/core/TProcesosGenerales.h"
#include "IBObjetos/ui/BotonFormulario.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/EtiquetaControl.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBComboBox.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBMenuCombo.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

TFormularioFacturacion::TFormularioFacturacion(Categoria Registro, QWidget* parent)
    : QDialog(parent), registro_(Registro) {
    // The picker reports its choice in FechaBusqueda, which is cleared first so an old value
    // cannot pass. The call succeeds only if the dialog is accepted and exactly four entries came
    // back.
    AbreFecha = [this] {
        THBUSCARFECHA picker(this);
        Entorno().FechaBusqueda.clear();
        return picker.exec() == QDialog::Accepted && Entorno().FechaBusqueda.size() == 4;
    };
}

// Throws instead of returning a null reference. RecuperaFiltros and GuardaFiltros catch the throw
// and only log it.
TIBAplicacion& TFormularioFacturacion::Parametros() {
    TDMFactu& dm = DMFactu();
    if (!dm.Aplicacion) throw std::logic_error("La empresa no está conectada");
    return *dm.Aplicacion;
}

QWidget* TFormularioFacturacion::Pagina(QTabWidget* Control, const char* Nombre, const QString& Titulo) {
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(Nombre));
    Control->addTab(p, Titulo);
    return p;
}

// A non-empty mask replaces the picture that Loaded would otherwise take from the picture type, so
// it is set before Loaded is called.
TIBEditGet* TFormularioFacturacion::Campo(QWidget* Padre, const char* Nombre, TTipoPicture Picture,
                                          TTipoPeticion Peticion, const QString& Mascara) {
    auto* e = new TIBEditGet(Padre);
    e->setObjectName(QString::fromLatin1(Nombre));
    e->TipoPicture = Picture;
    e->TipoPeticion = Peticion;
    if (!Mascara.isEmpty()) e->Picture = Mascara;
    e->Loaded();
    e->setFixedWidth(120);
    return e;
}

TIBXComboGet* TFormularioFacturacion::Combo(QWidget* Padre, const char* Nombre) {
    auto* c = new TIBXComboGet(Padre);
    c->setObjectName(QString::fromLatin1(Nombre));
    c->setMinimumWidth(220);
    return c;
}

// The shortcut fires only while focus is inside this dialog. An empty key sequence gives an action
// that the menu alone can run.
QAction* TFormularioFacturacion::Accion(const char* Nombre, const QString& Texto, const QKeySequence& Tecla,
                                        const std::function<void()>& Ejecuta) {
    auto* a = new QAction(Texto, this);
    a->setObjectName(QString::fromLatin1(Nombre));
    if (!Tecla.isEmpty()) {
        a->setShortcut(Tecla);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    addAction(a);
    connect(a, &QAction::triggered, this, [Ejecuta] { Ejecuta(); });
    return a;
}

TIBMenuCombo* TFormularioFacturacion::CreaMarco(const QString& Titulo, const char* NombreMenu,
                                                const QString& EtiquetaMenu, const QStringList& Entradas) {
    Etiqueta = new QLabel(Titulo, this);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    QFont f = Etiqueta->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    Etiqueta->setFont(f);

    menu_ = new TIBMenuCombo(this);
    menu_->setObjectName(QString::fromLatin1(NombreMenu));
    menu_->Etiqueta = EtiquetaMenu;
    menu_->ActionList = this;
    menu_->Items = Entradas;
    menu_->setMinimumWidth(420);
    menu_->Loaded();
    // Key events of the menu's drop-down list come to this form first, and TeclaMenu handles them.
    menu_->Lista()->installEventFilter(this);

    PFacturarAlbaranes = new TIBPaginaControlGet(this);
    PFacturarAlbaranes->setObjectName(QStringLiteral("PFacturarAlbaranes"));
    // The tabs go at the bottom, though CreaPaginas hides the bar anyway.
    PFacturarAlbaranes->setTabPosition(QTabWidget::South);

    auto* raiz = new QVBoxLayout(this);
    auto* cabeza = new QHBoxLayout;
    cabeza->addWidget(Etiqueta);
    cabeza->addStretch(1);
    cabeza->addWidget(menu_);
    raiz->addLayout(cabeza);
    raiz->addWidget(PFacturarAlbaranes, 1);
    return menu_;
}

// The page control must already exist from CreaMarco. The pages get indices in order: 0 General, 1
// Particular, 2 Cambio Periodo.
void TFormularioFacturacion::CreaPaginas(QWidget* General) {
    TGeneral = General;
    PFacturarAlbaranes->addTab(TGeneral, QStringLiteral("General"));
    TParticular = Pagina(PFacturarAlbaranes, "TParticular", QStringLiteral("Particular"));
    TabCambioPeriodo = Pagina(PFacturarAlbaranes, "TabCambioPeriodo", QStringLiteral("Cambio Periodo"));
    // The user sees only the page chosen for him.
    PFacturarAlbaranes->tabBar()->hide();
}

// Row 0 holds the Desde and Hasta headers, and each FilaRango takes the next row from 1. A row
// without Hasta puts its control in Desde's column, and a combo there spans both columns. The
// caption's buddy is the Desde control.
void TFormularioFacturacion::ColocaPaginaGeneral(QWidget* General, std::initializer_list<FilaRango> Filas) {
    QWidget* p = General;
    FBProcesar = BotonFormulario(p, "FBProcesar", QStringLiteral("Procesar"));
    FBVolver = BotonFormulario(p, "FBVolver", QStringLiteral("&Cerrar"));
    BParticulares = BotonFormulario(p, "BParticulares", QStringLiteral("Particular"));

    auto* g = new QGridLayout;
    g->setHorizontalSpacing(12);
    g->addWidget(new QLabel(QStringLiteral("Desde"), p), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Hasta"), p), 0, 2);
    int n = 1;
    for (const FilaRango& f : Filas) {
        auto* etiqueta = new QLabel(f.Titulo, p);
        etiqueta->setBuddy(f.Desde);
        g->addWidget(etiqueta, n, 0);
        if (f.Hasta) {
            g->addWidget(f.Desde, n, 1);
            g->addWidget(f.Hasta, n, 2);
        } else {
            g->addWidget(f.Desde, n, 1, 1, qobject_cast<QComboBox*>(f.Desde) ? 2 : 1);
        }
        ++n;
    }
    // Column 3 is empty and takes the extra width, so the fields keep their own widths.
    g->setColumnStretch(3, 1);

    auto* botones = new QHBoxLayout;
    botones->addWidget(BParticulares);
    botones->addStretch(1);
    botones->addWidget(FBProcesar);
    botones->addWidget(FBVolver);
    auto* l = new QVBoxLayout(p);
    l->addLayout(g);
    l->addStretch(1);
    l->addLayout(botones);
    connect(FBVolver, &QPushButton::clicked, this, &TFormularioFacturacion::FBVolverClick);
}

void TFormularioFacturacion::FacturarGeneralExecute() {
    PFacturarAlbaranes->setCurrentWidget(TGeneral);
    // EAlbaranD must be set before this runs.
    EAlbaranD->setFocus(Qt::OtherFocusReason);
}

void TFormularioFacturacion::FBVolverClick() { reject(); }

// Enter, Return or plus with focus inside the menu walks the focus chain to the last widget still
// inside it. MueveFoco then moves on from that widget. The w != foco test stops a chain that loops
// back. With focus elsewhere, these keys do nothing. Escape on Particular goes back to General;
// anywhere else it closes the form.
void TFormularioFacturacion::FormKeyDown(int Tecla) {
    if (Tecla == Qt::Key_Return || Tecla == Qt::Key_Enter || Tecla == Qt::Key_Plus) {
        QWidget* foco = focusWidget();
        if (foco && menu_->isAncestorOf(foco)) {
            // Past the menu's own buttons: to the first control after the menu.
            QWidget* ultimo = foco;
            for (QWidget* w = foco->nextInFocusChain(); w && w != foco && menu_->isAncestorOf(w);
                 w = w->nextInFocusChain())
                ultimo = w;
            MueveFoco(ultimo, true);
        }
        return;
    }
    if (Tecla != Qt::Key_Escape) return;
    if (PFacturarAlbaranes->currentWidget() == TParticular) {
        PFacturarAlbaranes->setCurrentWidget(TGeneral);
        PParticular->setCurrentIndex(0);
        VueltaGeneral();
        return;
    }
    FBVolverClick();
}

// The form sees the menu's keys first: Enter runs the chosen entry as always, then leaves the
// menu; the keypad "+" only leaves it.
bool TFormularioFacturacion::TeclaMenu(QObject* Objeto, QKeyEvent* e) {
    // Events for any other object return false and go on as usual.
    if (Objeto != menu_->Lista()) return false;
    // The plus counts only from the keypad, so a typed "+" still reaches the list.
    const bool mas = e->key() == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier);
    if (!mas && e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    if (!mas) menu_->EjecutaAccion(menu_->Lista()->currentText());
    FormKeyDown(e->key());
    // Returning true consumes the key, so the list does not act on it as well.
    return true;
}

void TFormularioFacturacion::keyPressEvent(QKeyEvent* e) {
    // Only Escape is taken here, so that on Particular it returns to General instead of reaching
    // QDialog's default, which rejects the dialog.
    if (e->key() == Qt::Key_Escape) {
        FormKeyDown(e->key());
        return;
    }
    QDialog::keyPressEvent(e);
}

void TFormularioFacturacion::RecuperaFiltros() {
    try {
        TProcesosGenerales(Parametros(), TAp().NombreUsuario).RecuperaFiltros(Componentes());
    } catch (const std::exception& e) {
        // Last run's filters are only a convenience: the form opens on its defaults.
        qCWarning(registro_, "Filtros de %s sin recuperar: %s", qUtf8Printable(objectName()), e.what());
    }
}

void TFormularioFacturacion::GuardaFiltros() {
    try {
        TProcesosGenerales(Parametros(), TAp().NombreUsuario).GuardaFiltros(Componentes());
    } catch (const std::exception& e) {
        // The run is done; only the memory of its filters is lost.
        qCWarning(registro_, "Filtros de %s sin guardar: %s", qUtf8Printable(objectName()), e.what());
    }
}

// With Numeros {"12","13","15"}, one by one gives (12,12), (13,13), (15,15), and at the end gives
// the single batch (12,15). Any other case, or an empty list, gives no batches. UnoAUno wins when
// both flags are set.
TFormularioFacturacion::Tandas TFormularioFacturacion::TandasConfirmacion(const QStringList& Numeros, bool UnoAUno,
                                                                          bool AlFinal) {
    Tandas t;
    if (UnoAUno)
        for (const QString& n : Numeros) t.append({n, n});
    else if (AlFinal && !Numeros.isEmpty())
        t.append({Numeros.first(), Numeros.last()});
    return t;
}

// Opens the named dialog modally once per batch. The slot named Carga is invoked with the batch's
// bounds before the dialog is shown. If that slot cannot be invoked, a warning is logged and the
// dialog still runs.
void TFormularioFacturacion::Confirma(const QString& Dialogo, const char* Carga, const Tandas& Lista) {
    const auto& registro = RegistroFormularios::instancia();
    for (const auto& [desde, hasta] : Lista) {
        // Copies the bounds out of the structured binding so the lambda captures plain locals.
        const QString d = desde, h = hasta;
        const int r = registro.EjecutaModal(Dialogo, this, [&](QDialog& dlg) {
            if (!QMetaObject::invokeMethod(&dlg, Carga, Q_ARG(QString, d), Q_ARG(QString, h)))
                qCWarning(registro_, "%s no sabe cargar %s a %s", qUtf8Printable(Dialogo), qUtf8Printable(d),
                          qUtf8Printable(h));
        });
        // An absent dialog has been reported once; no more boxes for the rest.
        if (r < 0) break;
    }
}
