// The sales document screen's small routines that its parts call: new customer and article from a
// code that does not exist, the customer's observations, the special-price mode, the footer's
// colour while a line is typed, and the screen's fitting.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/negocio/ventas/AltasFichasVentas.h"
#include "ClienteServidor/Facturacion/negocio/ventas/PrecioBVentas.h"
#include "ClienteServidor/Facturacion/sales/RegistroVentas.h"
#include "ClienteServidor/Facturacion/sales/THALBARANESFACTURAS.h"
#include "ClienteServidor/Facturacion/shell/RegistroFormularios.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/ui/TIBGet.h"
#include "IBObjetos/ui/TIBGridGet.h"
#include "IBObjetos/ui/TIBPaginaControlGet.h"

namespace {

void DesactivaCodigo(QDialog& d) {
    if (QWidget* w = d.findChild<QWidget*>(QStringLiteral("ECodigo")))
        w->setEnabled(false);
    else
        qCWarning(lcVentas, "Ventas: la ficha %s no tiene ECodigo", d.metaObject()->className());
}

}  // namespace

bool THALBARANESFACTURAS::AltaClienteInexistente() {
    if (core::mensaje(core::TipoMensaje::Confirmacion, QStringLiteral("Cliente No Existe, Desea Ud. darlo de Alta ..."),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return false;
    const QString clase = QStringLiteral("THCLIENTES");
    if (!RegistroFormularios::instancia().Disponible(clase)) {
        core::mensaje(core::TipoMensaje::Aviso, RegistroFormularios::TextoNoDisponible(clase));
        return false;
    }
    TDMFactu& f = Contexto().Factu();
    const qint64 codigo = f.FCabVentas.active() ? f.FCabVentas.fieldByName(QStringLiteral("Codigo")).asInt64() : 0;
    try {
        AltasFichasVentas::PreparaCliente(f, codigo);
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return false;
    }
    const int r = RegistroFormularios::instancia().EjecutaModal(clase, this, [&](QDialog& d) {
        d.setWindowTitle(f.MontaTitulo(QStringLiteral("Mantenimiento de Clientes")));
        DesactivaCodigo(d);
    });
    return r == QDialog::Accepted;
}

bool THALBARANESFACTURAS::AltaArticuloInexistente(QString& codigo) { return AltaArticulo(Contexto(), codigo, this); }

bool THALBARANESFACTURAS::AltaArticulo(const ContextoPantalla& contexto, QString& codigo, QWidget* padre) {
    if (core::mensaje(core::TipoMensaje::Confirmacion,
                      QStringLiteral("Articulo No Existe, Desea Ud. darlo de Alta ..."),
                      core::Botones::OkCancel) != core::Respuesta::Ok)
        return false;
    // Tile firms describe the new article on the tile form.
    const bool azulejo = FuncionesTexto::EsSi(OpVentas().AzulejoCV);
    const QString clase = azulejo ? QStringLiteral("THAZULEJO") : QStringLiteral("THARTICULOS");
    if (!RegistroFormularios::instancia().Disponible(clase)) {
        qCWarning(lcVentas, "Ventas: la ficha %s no está disponible para dar de alta el artículo",
                  qUtf8Printable(clase));
        return false;
    }
    TDMFactu& f = contexto.Factu();
    QString nuevo = codigo.trimmed();
    try {
        nuevo = AltasFichasVentas::PreparaArticulo(f, nuevo, contexto.Ap().RaizArticulo);
    } catch (const std::exception& e) {
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
        return false;
    }
    const int r = RegistroFormularios::instancia().EjecutaModal(clase, padre, [&](QDialog& d) {
        if (!azulejo) d.setWindowTitle(f.MontaTitulo(QStringLiteral("Altas Articulos ")));
        if (d.metaObject()->indexOfMethod("DesconectaCamposMarcados()") >= 0)
            QMetaObject::invokeMethod(&d, "DesconectaCamposMarcados", Qt::DirectConnection);
        DesactivaCodigo(d);
    });
    if (r != QDialog::Accepted) return false;
    // The card may have saved under another code; the line takes the one that now exists.
    const QString guardado = f.CodigoBusqueda.texto().trimmed();
    if (!guardado.isEmpty()) nuevo = guardado;
    bool existe = false;
    try {
        existe = AltasFichasVentas::ExisteArticulo(f, nuevo);
    } catch (const std::exception& e) {
        // Unchecked is not absent: the line's command shows it.
        qCWarning(lcVentas, "Ventas: no se pudo comprobar el artículo dado de alta: %s", e.what());
        throw;
    }
    if (existe) codigo = nuevo;
    return existe;
}

void THALBARANESFACTURAS::MuestraObservacionesCliente() {
    const TClienteDocumento& c = Estado.Cliente;
    QStringList lineas;
    for (const QString& l : {c.Obs1, c.Obs2, c.Obs3, c.Obs4})
        if (!l.trimmed().isEmpty()) lineas << l.trimmed();
    if (!lineas.isEmpty()) core::mensaje(core::TipoMensaje::Aviso, lineas.join(QLatin1Char('\n')));
}

// The lines sold at the special price go back to their normal price, recalculated, and the grid
// shows the normal price column again.
void THALBARANESFACTURAS::DesactivaPrecioB() {
    BLinVentas->MuestraColumna(QStringLiteral("Precio"));
    BLinVentas->OcultaColumna(QStringLiteral("PrecioB"));
    try {
        PrecioBVentas::VuelvePrecioNormal(Contexto().Conjuntos().FLinVentas,
                                          [this](fb::DataSet& l) { Contexto().Lineas().CalculaLineaVentas(l); });
    } catch (const std::exception& e) {
        qCWarning(lcVentas, "Ventas: precios normales sin volver: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
    RefrescaTotales();
}

void THALBARANESFACTURAS::AtenuaPie() {
    for (TIBGet* e : CamposPie) {
        QPalette p = e->palette();
        p.setColor(QPalette::Text, Qt::gray);
        e->setPalette(p);
    }
}

void THALBARANESFACTURAS::RestauraPie() {
    for (TIBGet* e : CamposPie) e->setPalette(QPalette());
}

void THALBARANESFACTURAS::MuestraLineas() {
    PLineas->setCurrentWidget(TLineas);
    BCabVentas->setFocus();
}

QString THALBARANESFACTURAS::TituloIvaPie(double actual, int anterior) {
    return QStringLiteral("%1 ó %2").arg(QString::number(actual), QString::number(anterior));
}

// The form's width follows the display's: narrow screens get a smaller font in the grids. The
// controls are placed by the layouts, so nothing is shifted by hand; the fitting runs once per
// creation (Tag 1), however often the menu opens the screen.
void THALBARANESFACTURAS::AjustaPantalla() {
    if (property("Tag").toInt() != 0) return;
    const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!pantalla) return;
    setUpdatesEnabled(false);
    const QRect zona = pantalla->availableGeometry();
    if (zona.width() < 1024)
        for (TIBGridGet* g : {BCabVentas, BLinVentas}) {
            QFont f = g->font();
            f.setPointSize(qMax(7, f.pointSize() - 1));
            g->setFont(f);
        }
    resize(qMin(zona.width(), qMax(width(), 1000)), qMin(zona.height(), qMax(height(), 640)));
    setProperty("Tag", 1);
    setUpdatesEnabled(true);
}

void THALBARANESFACTURAS::ModoEstudios() {
    Estado.ModoEstudiosActivo = true;
    PreparaModoEstudios();
}
