// New and edit from the search: the maintenance form of the entity, reached through the form
// registry by its class name, opens modally on the shared dataset put into insert or edit state;
// when it closes the search box takes the record's code and the search runs again, so that the
// grid shows the new or corrected row. What the search does to a form goes through the object
// names and methods listed in RegistroFormularios.h.
//
// A form that is not built yet is said so and nothing else happens: the dataset is not touched.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>

#include "ClienteServidor/Facturacion/busqueda/RejillaBusqueda.h"
#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMKestrima.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMTablas.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMVistas.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/ui/RegistroUi.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace {

using PreparaForm = std::function<void(QDialog&)>;

bool Entre(int v, std::initializer_list<int> lista) { return std::find(lista.begin(), lista.end(), v) != lista.end(); }

// ---- the shared dataset

// What a routine did to a shared dataset, undone when the form could not run (or anything threw
// before it did): the insert or edit cancelled, and the transaction it started rolled back.
class Preparacion {
public:
    explicit Preparacion(TIBDataGet& d) : d_(d) {}
    ~Preparacion() {
        if (suelta_) return;
        try {
            if (d_.state() == fb::DataSetState::Insert || d_.state() == fb::DataSetState::Edit) d_.cancel();
        } catch (const std::exception& e) {
            // A destructor: the rollback that follows undoes what the cancel left.
            qCWarning(lcUi, "No se pudo cancelar %s: %s", qUtf8Printable(d_.NombreTabla), e.what());
        }
        if (empezada_ && d_.transaction()) fb::rollbackQuietly(*d_.transaction());
    }
    Preparacion(const Preparacion&) = delete;
    Preparacion& operator=(const Preparacion&) = delete;

    TIBDataGet& Conjunto() { return d_; }
    void Empezada() { empezada_ = true; }
    void Suelta() { suelta_ = true; }  // the form ran: what it did with the dataset is its own

private:
    TIBDataGet& d_;
    bool empezada_ = false;
    bool suelta_ = false;
};

// The dataset ended, restarted and opened on the statement, before a new record or an edit. False
// when it did not open; the data layer has told the user.
bool Reabre(Preparacion& p, const SentenciaSQL& s, bool nuevaSelect) {
    TIBDataGet& d = p.Conjunto();
    if (nuevaSelect) {
        d.NuevaSelect();  // ends and restarts the dataset's own transaction
    } else {
        d.close();
        fb::Transaction* tr = d.transaction();
        if (tr && tr->active()) {
            fb::TransactionGuard g(*tr);
            g.commit();
        }
        if (tr) tr->start();
    }
    p.Empezada();
    AsignaSentencia(d, s);
    d.Abre();
    return d.active();
}

// The placeholder that selects nothing, so that a row can be appended: "Select * From" the table,
// "where" its key "is null", and the extra lines.
SentenciaSQL Marcador(const QString& tabla, const QString& clave, const QStringList& mas = {}) {
    SentenciaSQL s;
    s << QStringLiteral("Select * From ") + tabla << QStringLiteral("where ") + clave + QStringLiteral(" is null")
      << mas;
    return s;
}

// The row of a key, the key bound as a parameter.
SentenciaSQL Fila(const QString& tabla, const QString& clave, const fb::Value& valor, const QStringList& mas = {},
                  bool ordena = true) {
    SentenciaSQL s;
    s << QStringLiteral("Select * From ") + tabla << QStringLiteral("Where ") + clave + QStringLiteral(" = :InCodigo")
      << mas;
    if (ordena) s << QStringLiteral("Order By ") + clave;
    s.Parametro(QStringLiteral("InCodigo"), valor);
    return s;
}

// A column of the current row; null when the dataset is closed or empty or has no such column.
fb::Value ValorFila(const TIBDataGet& d, const QString& campo) {
    if (!d.active() || d.isEmpty()) return {};
    const fb::Field* c = d.findField(campo);
    return c ? c->value() : fb::Value();
}

QString TextoFila(const TIBDataGet& d, const QString& campo) { return ValorFila(d, campo).asString().trimmed(); }

// ---- the form

void Habilita(QWidget& form, const QString& nombre, bool si) {
    if (nombre.isEmpty()) return;
    if (QWidget* w = form.findChild<QWidget*>(nombre)) w->setEnabled(si);
}

// The Right arrow the customer and supplier routines leave in the queue for the form once shown.
void PulsaDerechaAlMostrar(QDialog& d) {
    QPointer<QDialog> form = &d;
    QTimer::singleShot(0, &d, [form] {
        if (!form) return;
        QWidget* destino = form->focusWidget() ? form->focusWidget() : form.data();
        QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
        QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier));
    });
}

// Runs the form on the prepared dataset (p may be null: nothing prepared). alCerrar reads what the
// routine needs of the form's work before the window, back in front, prepares its tab again. The
// form's result, or -1 when it could not be made (the registry said so; the dataset is then put
// back as it was by the preparation).
int EjecutaForm(THBUSCARGENERAL& f, Preparacion* p, const QString& clase, const PreparaForm& prepara,
                const std::function<void(int)>& alCerrar = {}) {
    const int r = RegistroFormularios::instancia().EjecutaModal(clase, &f, prepara);
    if (r < 0) return r;
    if (p) p->Suelta();
    if (alCerrar) alCerrar(r);
    // Back in front, the window prepares its tab again before the routine searches; the platform
    // tells a window late, or never, that it is active again, so it is not waited for.
    f.FormActivate();
    return r;
}

QString Titulo(const char* texto) { return DMFactu().MontaTitulo(QString::fromUtf8(texto)); }

// ---- after the form

// After the form: the code into the box, the search field (by text; or by position when none is given,
// or when the list has no such entry), the search as leaving the box runs it, the grid's focus.
void BuscaCodigo(THBUSCARGENERAL& f, const QString& texto, const QString& campo, int indice,
                 const QString& rejilla = QString()) {
    // A focused box gives back, when left, the text it had on entry: it is left first, quietly
    // (that is no search of the user's), so that the code written here stays.
    if (f.EBuscar->hasFocus()) {
        const auto salida = std::exchange(f.EBuscar->OnExit, {});
        f.EBuscar->clearFocus();
        f.EBuscar->OnExit = salida;
    }
    f.EBuscar->setText(texto);
    if (!campo.isEmpty() && f.CBuscar->findText(campo) >= 0)
        f.SeleccionaCampo(campo);
    else
        f.SeleccionaCampo(indice);
    f.EBuscarExit();
    if (!rejilla.isEmpty())
        if (RejillaBusqueda* g = f.Rejilla(rejilla)) g->setFocus(Qt::OtherFocusReason);
}

// The box's value as a number, as the search field of a code shows it.
QString ComoNumero(THBUSCARGENERAL& f, double numero) {
    f.EBuscar->PonValor(numero);
    return f.EBuscar->text();
}

// ---- new records: the common shape as a table

struct Alta {
    Alta(const char* formulario, const char* codigo, std::function<TIBDataGet&()> conjunto, const char* tabla,
         const char* clave, const char* titulo)
        : Formulario(QString::fromLatin1(formulario)),
          Codigo(QString::fromLatin1(codigo)),
          Conjunto(std::move(conjunto)),
          Tabla(QString::fromLatin1(tabla)),
          Clave(QString::fromLatin1(clave)),
          TextoTitulo(QString::fromUtf8(titulo)) {}

    QString Formulario;
    QString Codigo;  // the code field enabled; empty: none
    std::function<TIBDataGet&()> Conjunto;
    QString Tabla, Clave;  // of the placeholder
    QString TextoTitulo;
    QStringList Mas;           // further lines of the placeholder
    bool Inserta = false;      // insert, not append
    bool NuevaSelect = false;  // the placeholder every time, open or not
    bool ConTitulo = true;     // the caption through MontaTitulo
    bool SoloOk = false;       // the search only when the form returned OK
    PreparaForm Prepara;       // more, after the row is added
    // The box's text, read as the form closes.
    std::function<QString(TIBDataGet&)> Texto;
    // The search: the box's text, the field (by text, else by position), the grid focused.
    QString Campo;
    int Indice = 0;
    QString Rejilla;
    int NuevoTipo = -1;  // TipoBusqueda set before the search
};

void EjecutaAlta(THBUSCARGENERAL& f, const Alta& a) {
    if (!RegistroFormularios::instancia().Disponible(a.Formulario)) return;
    TIBDataGet& d = a.Conjunto();
    Preparacion p(d);
    if ((a.NuevaSelect || !d.active()) && !Reabre(p, Marcador(a.Tabla, a.Clave, a.Mas), a.NuevaSelect)) return;
    QString texto;
    const int r = EjecutaForm(
        f, &p, a.Formulario,
        [&](QDialog& form) {
            form.setWindowTitle(a.ConTitulo ? DMFactu().MontaTitulo(a.TextoTitulo) : a.TextoTitulo);
            if (a.Inserta)
                d.Nuevo();
            else
                d.Anade();
            Habilita(form, a.Codigo, true);
            if (a.Prepara) a.Prepara(form);
        },
        [&](int) {
            if (a.Texto) texto = a.Texto(d);
        });
    if (r < 0 || (a.SoloOk && r != QDialog::Accepted)) return;
    if (a.NuevoTipo >= 0) f.Peticion.TipoBusqueda = static_cast<quint8>(a.NuevoTipo);
    BuscaCodigo(f, texto, a.Campo, a.Indice, a.Rejilla);
}

// The code column of the dataset's row; when the dataset is closed (a save that commits closes
// it), what the form left in a result field.
std::function<QString(TIBDataGet&)> CodigoDe(const char* campo, std::function<QString()> siNo = {}) {
    const QString c = QString::fromLatin1(campo);
    return [c, siNo](TIBDataGet& d) { return !d.active() && siNo ? siNo() : TextoFila(d, c); };
}

std::function<QString(TIBDataGet&)> Resultado(std::function<QString()> campo) {
    return [campo](TIBDataGet&) { return campo(); };
}

void NuevoCliente(THBUSCARGENERAL& f, bool proveedor) {
    Alta a(
        proveedor ? "THPROVEEDORES" : "THCLIENTES", "ECodigo", []() -> TIBDataGet& { return DMFactu().FCuentas; },
        "Cuentas", "Codigo", proveedor ? "Altas Proveedores" : "Altas Clientes");
    a.Mas << (proveedor ? QStringLiteral("  and TipoCuenta = 'PRO'") : QStringLiteral("  and TipoCuenta = 'CLI'"));
    a.Prepara = PulsaDerechaAlMostrar;
    a.Campo = QStringLiteral("Código");
    if (proveedor) {
        // The number the supplier form left, whatever the form did.
        a.Texto = Resultado([&f] { return ComoNumero(f, DMFactu().ProveedorBusqueda); });
        a.NuevoTipo = 3;
        a.Rejilla = QStringLiteral("BProveedores");
    } else {
        a.Texto = CodigoDe("Codigo", [&f] {
            const qint32 n = DMFactu().ClienteBusqueda;
            return n ? ComoNumero(f, n) : QString();
        });
        a.Rejilla = QStringLiteral("BClientes");
    }
    EjecutaAlta(f, a);
}

// A code table of the masters: the code column of its dataset into the box, "Código", its grid.
void NuevoMaestro(THBUSCARGENERAL& f, const char* formulario, std::function<TIBDataGet&()> conjunto, const char* tabla,
                  const char* clave, const char* titulo, const char* rejilla, const char* codigo = "ECodigo") {
    Alta a(formulario, codigo, std::move(conjunto), tabla, clave, titulo);
    a.Texto = CodigoDe(clave);
    a.Campo = QStringLiteral("Código");
    a.Rejilla = QString::fromLatin1(rejilla);
    EjecutaAlta(f, a);
}

// Formats, qualities and colours: their view prepared anew, a row inserted, the view's name column
// into the box and the field of that name.
void NuevoAtributo(THBUSCARGENERAL& f, const char* formulario, TIBDataGet& vista, const char* nombreVista,
                   const char* titulo, const char* campo, const char* rejilla) {
    Alta a(
        formulario, "ECodigo", [&vista]() -> TIBDataGet& { return vista; }, nombreVista, "Codigo", titulo);
    a.Inserta = true;
    a.NuevaSelect = true;
    a.Texto = CodigoDe(campo);
    a.Campo = QString::fromLatin1(campo);
    a.Rejilla = QString::fromLatin1(rejilla);
    EjecutaAlta(f, a);
}

// The laboratory tables: the code the form left into the box, the second search field.
void NuevoLaboratorio(THBUSCARGENERAL& f, const char* formulario, TIBDataGet& vista, const char* nombreVista,
                      const char* clave, const char* titulo, std::function<QString()> resultado,
                      bool conDenominacion = false) {
    Alta a(
        formulario, "ECodigo", [&vista]() -> TIBDataGet& { return vista; }, nombreVista, clave, titulo);
    a.ConTitulo = false;
    if (conDenominacion) {
        const QString texto = f.EBuscar->text();
        a.Prepara = [texto](QDialog& form) {
            if (auto* e = form.findChild<QLineEdit*>(QStringLiteral("EDenominacion"))) e->setText(texto);
        };
    }
    a.Texto = Resultado(std::move(resultado));
    a.Indice = 1;
    EjecutaAlta(f, a);
}

// Vehicles, children, production formats and expense codes: the search only after a save.
void NuevoSoloOk(THBUSCARGENERAL& f, const char* formulario, const char* codigo, TIBDataGet& d, const char* clave,
                 const char* titulo, std::function<QString()> resultado, int nuevoTipo = -1, const char* rejilla = "") {
    Alta a(
        formulario, codigo, [&d]() -> TIBDataGet& { return d; }, "", clave, titulo);
    a.Tabla = d.NombreTabla;
    a.ConTitulo = false;
    a.SoloOk = true;
    a.Texto = Resultado(std::move(resultado));
    a.NuevoTipo = nuevoTipo;
    a.Rejilla = QString::fromLatin1(rejilla);
    EjecutaAlta(f, a);
}

// ---- articles

// The article form on FArticulos, as the new and composed routines prepare it.
bool PreparaArticuloNuevo(Preparacion& p) {
    return Reabre(p, Marcador(QStringLiteral("Articulos"), QStringLiteral("CodigoArticulos")), false);
}

void NuevoArticulo(THBUSCARGENERAL& f) {
    if (!RegistroFormularios::instancia().Disponible(QStringLiteral("THARTICULOS"))) return;
    TDMFactu& m = DMFactu();
    Preparacion p(m.FArticulos);
    if (!PreparaArticuloNuevo(p)) return;
    QString codigo;
    const int r = EjecutaForm(
        f, &p, QStringLiteral("THARTICULOS"),
        [&](QDialog& form) {
            form.setWindowTitle(Titulo("Altas Articulos"));
            m.FArticulos.Anade();
            Habilita(form, QStringLiteral("ECodigo"), true);
            m.TipoLlamada = 2;
        },
        [&](int) { codigo = m.CodigoBusqueda; });
    if (r < 0) return;
    f.Peticion.TipoBusqueda = 2;
    BuscaCodigo(f, codigo, QStringLiteral("Código"), 0);
}

void NuevoCompuesto(THBUSCARGENERAL& f) {
    if (!RegistroFormularios::instancia().Disponible(QStringLiteral("THARTICULOS"))) return;
    TDMFactu& m = DMFactu();
    Preparacion p(m.FArticulos);
    if (!PreparaArticuloNuevo(p)) return;
    const quint8 llamada = m.TipoLlamada;
    const quint8 tipo = f.Peticion.TipoBusqueda;
    QString codigo;
    const int r = EjecutaForm(
        f, &p, QStringLiteral("THARTICULOS"),
        [&](QDialog& form) {
            form.setWindowTitle(Titulo("Altas Articulos"));
            m.FArticulos.Anade();
            Habilita(form, QStringLiteral("ECodigo"), true);
            m.TipoLlamada = 29;
            if (QWidget* w = form.findChild<QWidget*>(QStringLiteral("CTipoPro"))) w->hide();
            if (auto* c = form.findChild<QComboBox*>(QStringLiteral("CProducto")))
                c->setCurrentIndex(c->findText(tipo == 89 ? QStringLiteral("Pn") : QStringLiteral("Si")));
            if (form.metaObject()->indexOfMethod("DesconectaCamposMarcados()") >= 0)
                QMetaObject::invokeMethod(&form, "DesconectaCamposMarcados", Qt::DirectConnection);
            if (OpModulos().MoldesCeramicosPR == QStringLiteral("Si")) {
                QWidget* pagina = form.findChild<QWidget*>(QStringLiteral("TGenerales"));
                if (auto* t = form.findChild<QTabWidget*>(QStringLiteral("PArticulos")); t && pagina)
                    t->setCurrentWidget(pagina);
                else if (auto* s = form.findChild<QStackedWidget*>(QStringLiteral("PArticulos")); s && pagina)
                    s->setCurrentWidget(pagina);
            }
        },
        [&](int) { codigo = m.CodigoBusqueda; });
    if (r < 0) {
        m.TipoLlamada = llamada;
        return;
    }
    f.EBuscar->setText(codigo);
    if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Pantalla Escandallos ..."),
                      core::Botones::OkCancel) == core::Respuesta::Ok) {
        m.EscandalloBusqueda = 1;
        m.CompuestoBusqueda = m.CodigoBusqueda;
        EjecutaForm(f, nullptr, QStringLiteral("THESCANDALLOS"), [](QDialog& form) {
            form.setWindowTitle(QStringLiteral("Manteminimiento Escandallos ..."));
            if (QWidget* g = form.findChild<QWidget*>(QStringLiteral("BEscandallos")))
                g->setFocus(Qt::OtherFocusReason);
        });
    }
    m.TipoLlamada = llamada;
    f.Peticion.TipoBusqueda = tipo;
    BuscaCodigo(f, f.EBuscar->text(), QString(), 0);
}

// The grid's dataset whose current row the edit of an article opens: the chosen article of the
// kind's own grid (the composed and production kinds too, not the first article by code).
QString ConjuntoArticulo(int tipo) {
    if (tipo == 26) return QStringLiteral("XArticulosPrecios");
    if (tipo == 76 || tipo == 89) return QStringLiteral("XProductoPro");
    return QStringLiteral("XArticulos");
}

void EditaArticulo(THBUSCARGENERAL& f) {
    TDMFactu& m = DMFactu();
    const fb::Value clave =
        ValorFila(f.Conjunto(ConjuntoArticulo(f.Peticion.TipoBusqueda)), QStringLiteral("CodigoArticulos"));
    if (clave.isNull()) return;  // no row chosen: nothing to edit
    if (!RegistroFormularios::instancia().Disponible(QStringLiteral("THARTICULOS"))) return;
    Preparacion p(m.FArticulos);
    if (!Reabre(p, Fila(QStringLiteral("Articulos"), QStringLiteral("CodigoArticulos"), clave), false)) return;
    if (m.FArticulos.isEmpty()) return;  // gone since it was listed
    const quint8 llamada = m.TipoLlamada;
    QString codigo;
    const int r = EjecutaForm(
        f, &p, QStringLiteral("THARTICULOS"),
        [&](QDialog& form) {
            form.setWindowTitle(Titulo("Modificación Articulos"));
            m.FArticulos.Modifica();
            Habilita(form, QStringLiteral("ECodigo"), false);
            m.TipoLlamada = 2;
        },
        [&](int) {
            m.TipoLlamada = llamada;
            codigo = TextoFila(m.FArticulos, QStringLiteral("CodigoArticulos"));
            if (codigo.isEmpty()) codigo = clave.asString().trimmed();
        });
    if (r < 0) return;
    QString rejilla;
    if (f.Peticion.TipoBusqueda == 2) rejilla = QStringLiteral("BArticulos");
    if (f.Peticion.TipoBusqueda == 26) rejilla = QStringLiteral("BArticulosPrecios");
    BuscaCodigo(f, codigo, QStringLiteral("Código"), 0, rejilla);
}

// ---- edits: the common shape

struct Edicion {
    QString Formulario;
    QString Codigo;         // the code field disabled
    bool Contable = false;  // and the ledger-account field
    TIBDataGet* Conjunto = nullptr;
    QString Tabla, Clave;
    QStringList Mas;
    bool NuevaSelect = false;
    bool Ordena = true;
    QString TextoTitulo;
    fb::Value Valor;  // the key of the window's current row
    std::function<QString(TIBDataGet&)> Texto;
    std::function<void(THBUSCARGENERAL&, const QString&)> Despues;
};

void EjecutaEdicion(THBUSCARGENERAL& f, const Edicion& e) {
    if (e.Valor.isNull()) return;  // no row chosen: nothing to edit
    if (!RegistroFormularios::instancia().Disponible(e.Formulario)) return;
    TIBDataGet& d = *e.Conjunto;
    Preparacion p(d);
    if (!Reabre(p, Fila(e.Tabla, e.Clave, e.Valor, e.Mas, e.Ordena), e.NuevaSelect)) return;
    if (d.isEmpty()) return;  // gone since it was listed
    QString texto;
    const int r = EjecutaForm(
        f, &p, e.Formulario,
        [&](QDialog& form) {
            form.setWindowTitle(DMFactu().MontaTitulo(e.TextoTitulo));
            d.Modifica();
            Habilita(form, e.Codigo, false);
            if (e.Contable) Habilita(form, QStringLiteral("ECodigoContable"), false);
        },
        [&](int) {
            if (e.Texto) texto = e.Texto(d);
        });
    if (r < 0) return;
    e.Despues(f, texto);
}

Edicion EdicionMaestro(THBUSCARGENERAL& f, const char* formulario, TIBDataGet& d, const char* tabla, const char* clave,
                       const char* conjunto, const char* titulo, const char* rejilla) {
    Edicion e;
    e.Formulario = QString::fromLatin1(formulario);
    e.Codigo = QStringLiteral("ECodigo");
    e.Conjunto = &d;
    e.Tabla = QString::fromLatin1(tabla);
    e.Clave = QString::fromLatin1(clave);
    e.TextoTitulo = QString::fromUtf8(titulo);
    e.Valor = ValorFila(f.Conjunto(QString::fromLatin1(conjunto)), e.Clave);
    e.Texto = CodigoDe(clave, [v = e.Valor] { return v.asString().trimmed(); });
    const QString g = QString::fromLatin1(rejilla);
    e.Despues = [g](THBUSCARGENERAL& w, const QString& texto) {
        BuscaCodigo(w, texto, QStringLiteral("Código"), 0, g);
    };
    return e;
}

// Customers and suppliers: their account row by the number of the window's current row. After
// the form, on their own tab the number they left, on the accounts tab the account.
void EditaCliente(THBUSCARGENERAL& f, bool proveedor) {
    Edicion e;
    e.Formulario = proveedor ? QStringLiteral("THPROVEEDORES") : QStringLiteral("THCLIENTES");
    e.Codigo = QStringLiteral("ECodigo");
    e.Contable = true;
    e.Conjunto = &DMFactu().FCuentas;
    e.Tabla = QStringLiteral("Cuentas");
    e.Clave = QStringLiteral("Codigo");
    e.Mas << (proveedor ? QStringLiteral("  and TipoCuenta = 'PRO'") : QStringLiteral("  and TipoCuenta = 'CLI'"));
    e.TextoTitulo = proveedor ? QStringLiteral("Modificación Proveedores") : QStringLiteral("Modificación Clientes");
    e.Valor = ValorFila(f.Conjunto(proveedor ? QStringLiteral("XProveedores") : QStringLiteral("XClientes")),
                        QStringLiteral("Codigo"));
    e.Despues = [proveedor](THBUSCARGENERAL& w, const QString&) {
        TDMFactu& m = DMFactu();
        const QString propia = proveedor ? QStringLiteral("TProveedores") : QStringLiteral("TClientes");
        if (w.PestanaActual() == propia)
            BuscaCodigo(w, ComoNumero(w, proveedor ? m.ProveedorBusqueda : m.ClienteBusqueda), QStringLiteral("Código"),
                        0, proveedor ? QStringLiteral("BProveedores") : QStringLiteral("BClientes"));
        else if (w.PestanaActual() == QLatin1String("TabCuentas"))
            BuscaCodigo(w, m.CuentaBusqueda, QString(), 1, QStringLiteral("BCuentas"));
    };
    EjecutaEdicion(f, e);
}

// Concepts: the card works on the accounting module's concepts, read again on the window's row.
void EditaConcepto(THBUSCARGENERAL& f) {
    Edicion e = EdicionMaestro(f, "THCONCEPTOS", DMConta().FConceptos, "Conceptos", "CodigoConceptos", "XConceptos",
                               "Modificación Conceptos", "BConceptos");
    e.Codigo = QStringLiteral("ECodigoConcepto");
    EjecutaEdicion(f, e);
}

void NuevoConcepto(THBUSCARGENERAL& f) {
    if (!RegistroFormularios::instancia().Disponible(QStringLiteral("THCONCEPTOS"))) return;
    TIBDataGet& d = DMConta().FConceptos;
    Preparacion p(d);
    if (!d.active() && !Reabre(p, Marcador(QStringLiteral("Conceptos"), QStringLiteral("CodigoConceptos")), false))
        return;
    QString codigo;
    const int r = EjecutaForm(
        f, &p, QStringLiteral("THCONCEPTOS"),
        [&](QDialog& form) {
            form.setWindowTitle(Titulo("Altas Conceptos"));
            d.Anade();
            Habilita(form, QStringLiteral("ECodigoConcepto"), true);
        },
        [&](int) { codigo = TextoFila(d, QStringLiteral("CodigoConceptos")); });
    if (r < 0) return;
    BuscaCodigo(f, codigo, QStringLiteral("Código"), 0, QStringLiteral("BConceptos"));
}

// Formats, colours and qualities: the view prepared anew on the code of the window's row.
void EditaAtributo(THBUSCARGENERAL& f, const char* formulario, TIBDataGet& vista, const char* nombreVista,
                   const char* conjunto, const char* titulo, const char* campo, const char* rejilla) {
    Edicion e;
    e.Formulario = QString::fromLatin1(formulario);
    e.Codigo = QStringLiteral("ECodigo");
    e.Conjunto = &vista;
    e.Tabla = QString::fromLatin1(nombreVista);
    e.Clave = QStringLiteral("Codigo");
    e.NuevaSelect = true;
    e.Ordena = false;
    e.TextoTitulo = QString::fromUtf8(titulo);
    e.Valor = ValorFila(f.Conjunto(QString::fromLatin1(conjunto)), e.Clave);
    e.Texto = CodigoDe(campo);
    const QString c = QString::fromLatin1(campo), g = QString::fromLatin1(rejilla);
    e.Despues = [c, g](THBUSCARGENERAL& w, const QString& texto) { BuscaCodigo(w, texto, c, 0, g); };
    EjecutaEdicion(f, e);
}

// ---- customer references and ledger accounts

void NuevaReferencia(THBUSCARGENERAL& f) {
    if (!RegistroFormularios::instancia().Disponible(QStringLiteral("THMREFERENCIASCLIENTES"))) return;
    TIBDataGet& d = DMTablas().FReferenciasClientes;
    Preparacion p(d);
    if (!d.active()) {
        SentenciaSQL s;
        s << QStringLiteral("select * from ReferenciasClientes")
          << QStringLiteral("where CodigoReferenciasClientes is null");
        if (!Reabre(p, s, true)) return;
    }
    const int r = EjecutaForm(f, &p, QStringLiteral("THMREFERENCIASCLIENTES"), [&](QDialog& form) {
        d.Nuevo();
        if (QWidget* c = form.findChild<QWidget*>(QStringLiteral("ECodigo"))) c->setFocus(Qt::OtherFocusReason);
    });
    if (r < 0) return;
    if (r == QDialog::Accepted) {
        SentenciaSQL s;
        s << QStringLiteral("select * from ReferenciasClientes")
          << QStringLiteral("where CodigoReferenciasClientes = :InCodigo")
          << QStringLiteral("Order By CodigoReferenciasClientes");
        s.Parametro(QStringLiteral("InCodigo"), fb::Value(static_cast<qint64>(DMFactu().EnteroBusqueda)));
        f.AbreConsulta(QStringLiteral("XReferenciasClientes"), s, false);
    } else if (d.active()) {
        d.Deshace();
    }
}

void NuevaCuenta(THBUSCARGENERAL& f) {
    if (!RegistroFormularios::instancia().Disponible(QStringLiteral("THCUENTAS"))) return;
    TIBDataGet& d = DMVistas().VCuentas;
    Preparacion p(d);
    if (!d.active() && !Reabre(p, Marcador(QStringLiteral("VCuentas"), QStringLiteral("CodigoCuentas")), false)) return;
    const int r = EjecutaForm(f, &p, QStringLiteral("THCUENTAS"), [&](QDialog& form) {
        form.setWindowTitle(QStringLiteral("Altas Cuentas"));
        d.Anade();
        Habilita(form, QStringLiteral("ECodigo"), true);
    });
    if (r != QDialog::Accepted) return;
    const QString cuenta = DMFactu().CuentaBusqueda;
    const int clase = TIBFunciones::TipoCuenta(cuenta);
    if (clase == 1 || clase == 2) {
        // The customer or supplier record of the new account is completed next.
        SentenciaSQL s;
        s << (clase == 1 ? QStringLiteral("select CodigoCuentas, Tarifa, Denominacion, Nif, NombreComercial, Codigo, "
                                          "Telefono, Movil, Direccion from VClientes")
                         : QStringLiteral("select CodigoCuentas, Denominacion, Nif, Codigo, Telefono, Fax from "
                                          "VProveedores"))
          << QStringLiteral("where CodigoCuentas = :InCuenta");
        s.Parametro(QStringLiteral("InCuenta"), fb::Value(cuenta));
        if (f.AbreConsulta(clase == 1 ? QStringLiteral("XClientes") : QStringLiteral("XProveedores"), s, false))
            EditaCliente(f, clase == 2);
    }
    BuscaCodigo(f, DMFactu().CuentaBusqueda, QString(), 1);
}

}  // namespace

void THBUSCARGENERAL::FBNuevoClick() {
    THBUSCARGENERAL& f = *this;
    const int tipo = f.Peticion.TipoBusqueda;
    try {
        if (tipo == 0) NuevoCliente(f, false);
        if (tipo == 3) NuevoCliente(f, true);
        if (tipo == 2 || tipo == 26) NuevoArticulo(f);
        if (Entre(tipo, {29, 76, 89})) NuevoCompuesto(f);
        if (tipo == 1)
            NuevoMaestro(
                f, "THFORMASDEPAGO", []() -> TIBDataGet& { return DMTablas().FFormasPago; }, "FormasPago",
                "CodigoFormasPago", "Altas Formas de Pago", "BFormasPago");
        if (tipo == 35) NuevoConcepto(f);
        if (tipo == 10)
            NuevoMaestro(
                f, "THREPRESENTANTES", []() -> TIBDataGet& { return DMTablas().FRepresentantes; }, "Representantes",
                "CodigoRepresentantes", "Altas Representantes", "BRepresentantes");
        if (tipo == 23)
            NuevoMaestro(
                f, "THAGENCIASTTE", []() -> TIBDataGet& { return DMTablas().FAgenciasTte; }, "AgenciasTTe",
                "CodigoAgenciasTTe", "Altas AgenciasTTe", "BAgenciasTTe");
        if (tipo == 32)
            NuevoAtributo(f, "THFORMATO", DMVistas().VFormato, "VFormato", "Altas Formatos", "Formato", "BFormato");
        if (tipo == 33)
            NuevoAtributo(f, "THCALIDAD", DMVistas().VCalidad, "VCalidad", "Altas Calidad", "Calidad", "BCalidad");
        if (tipo == 34) NuevoAtributo(f, "THCOLOR", DMVistas().VColor, "VColor", "Altas Colores", "Color", "BColor");
        if (tipo == 19) NuevaReferencia(f);
        TDMKestrima& k = DMKestrima();
        if (tipo == 50)
            NuevoLaboratorio(
                f, "THPACIENTES", k.VPaciente, "VPaciente", "CodigoPaciente", "Altas Pacientes",
                [] { return QString(DMKestrima().PacienteBusqueda); }, true);
        if (tipo == 51)
            NuevoLaboratorio(f, "THCLINICAS", k.VClinica, "VClinica", "CodigoClinica", "Altas Clinicas",
                             [] { return QString(DMKestrima().ClinicaBusqueda); });
        if (tipo == 52)
            NuevoLaboratorio(f, "THDOCTORES", k.VDoctor, "VDoctor", "CodigoDoctor", "Altas Doctor",
                             [] { return QString(DMKestrima().DoctorBusqueda); });
        if (tipo == 54)
            NuevoLaboratorio(f, "THMATERIALES", k.VMaterial, "VMaterial", "CodigoMaterial", "Altas Materiales",
                             [] { return QString(DMKestrima().MaterialBusqueda); });
        if (tipo == 55)
            NuevoLaboratorio(f, "THPRODUCTOS", k.VProducto, "VProducto", "CodigoProducto", "Altas Productos",
                             [] { return QString(DMKestrima().ProductoBusqueda); });
        if (tipo == 8 || tipo == 44) NuevaCuenta(f);
        if (tipo == 37)
            NuevoSoloOk(f, "THVEHICULO", "EMatricula", DMTablas().FVehiculo, "CodigoFlota", "Altas Vehiculos",
                        [] { return QString(DMFactu().MatriculaBusqueda); });
        if (tipo == 71)
            NuevoSoloOk(f, "THCHICOS", "", DMTablas().FChicos, "CodigoChico", "Altas Chicos",
                        [] { return QString(DMFactu().DenominacionBusqueda); });
        if (tipo == 78)
            NuevoSoloOk(
                f, "THFORMATOPRO", "", DMProdu().FFormatosPro, "CodigoFormato", "Altas FormatosPro",
                [] { return QString(DMFactu().DenominacionBusqueda); }, 78, "BFormatoPro");
        if (tipo == 41)
            NuevoSoloOk(
                f, "THGASTOSAUTONOMOS", "", DMConta().FGastosAutonomos, "CodigoGasto", "Altas Gastos Autonomos",
                [] { return QString(DMFactu().DenominacionBusqueda); }, 41, "BGastoAutonomo");
    } catch (const std::exception& e) {
        // What was prepared has been put back; the user is told why nothing happened.
        const auto* fe = dynamic_cast<const fb::Error*>(&e);
        const QString texto = fe ? fe->message() : QString::fromUtf8(e.what());
        qCWarning(lcUi, "Alta desde la búsqueda (tipo %d) fallida: %s", tipo, qUtf8Printable(texto));
        core::mensaje(core::TipoMensaje::Error, texto);
    }
}

void THBUSCARGENERAL::FBEditarClick() {
    THBUSCARGENERAL& f = *this;
    const int tipo = f.Peticion.TipoBusqueda;
    try {
        if (tipo == 0) EditaCliente(f, false);
        if (tipo == 3) EditaCliente(f, true);
        if (Entre(tipo, {2, 26, 29, 76, 89})) EditaArticulo(f);
        if (tipo == 1)
            EjecutaEdicion(f,
                           EdicionMaestro(f, "THFORMASDEPAGO", DMTablas().FFormasPago, "FormasPago", "CodigoFormasPago",
                                          "XFormasPago", "Modificacion Formas de Pago", "BFormasPago"));
        if (tipo == 35) EditaConcepto(f);
        if (tipo == 10)
            EjecutaEdicion(f, EdicionMaestro(f, "THREPRESENTANTES", DMTablas().FRepresentantes, "Representantes",
                                             "CodigoRepresentantes", "XRepresentantes", "Modificación Representantes",
                                             "BRepresentantes"));
        if (tipo == 23)
            EjecutaEdicion(f, EdicionMaestro(f, "THAGENCIASTTE", DMTablas().FAgenciasTte, "AgenciasTTe",
                                             "CodigoAgenciasTTe", "XAgenciasTTe", "Modificación AgenciasTTe",
                                             "BAgenciasTTe"));
        if (tipo == 32)
            EditaAtributo(f, "THFORMATO", DMVistas().VFormato, "VFormato", "XFormato", "Modificación Formatos",
                          "Formato", "BFormato");
        if (tipo == 34)
            EditaAtributo(f, "THCOLOR", DMVistas().VColor, "VColor", "XColor", "Modificación Colors", "Color",
                          "BColor");
        if (tipo == 33)
            EditaAtributo(f, "THCALIDAD", DMVistas().VCalidad, "VCalidad", "XCalidad", "Modificación Calidads",
                          "Calidad", "BCalidad");
    } catch (const std::exception& e) {
        const auto* fe = dynamic_cast<const fb::Error*>(&e);
        const QString texto = fe ? fe->message() : QString::fromUtf8(e.what());
        qCWarning(lcUi, "Modificación desde la búsqueda (tipo %d) fallida: %s", tipo, qUtf8Printable(texto));
        core::mensaje(core::TipoMensaje::Error, texto);
    }
}
