#include "ClienteServidor/Facturacion/stock/CamposListadosStock.h"

#include <QGridLayout>
#include <QLabel>
#include <exception>

#include "ClienteServidor/Facturacion/busqueda/THBUSCARGENERAL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProcesos.h"
#include "ClienteServidor/Facturacion/stock/RegistroStock.h"
#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/print/IBQReportGet.h"
#include "IBObjetos/ui/CursorEspera.h"
#include "IBObjetos/ui/EntornoUI.h"
#include "IBObjetos/ui/THBUSCARFECHA.h"
#include "IBObjetos/ui/TIBEditGet.h"
#include "IBObjetos/ui/TIBXComboGet.h"

namespace CamposListadosStock {

namespace {

constexpr quint8 kBusquedaClientes = 0;
constexpr quint8 kBusquedaArticulos = 2;
constexpr quint8 kBusquedaProveedores = 3;

void Pon(TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo, const QString& Codigo) {
    if (Campo == Desde) Desde->setText(Codigo);
    if (Hasta) Hasta->setText(Codigo);
    if (Campo != Desde && !Hasta) Campo->setText(Codigo);
    Campo->selectAll();
}

// A failed look-up is told once and leaves the field as it was; the form stays usable.
void Protegida(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        qCWarning(lcStock, "Búsqueda sin acabar: %s", e.what());
        core::mensaje(core::TipoMensaje::Error, core::TextoExcepcion(e));
    }
}

}  // namespace

Ventanas Ventanas::DelPrograma(QWidget* padre) {
    Ventanas v;
    v.AbreBusqueda = [padre](const PeticionBusqueda& p) { return THBUSCARGENERAL::Busca(p, padre); };
    v.AbreFecha = [padre] {
        THBUSCARFECHA picker(padre);
        Entorno().FechaBusqueda.clear();
        Entorno().FechaCompletaBusqueda.clear();
        return picker.exec() == QDialog::Accepted && Entorno().FechaBusqueda.size() == 4;
    };
    v.EligeSalida = [](IBQReportGet& r) {
        r.SeleccionaSalida();
        return !r.Cancelado();
    };
    return v;
}

TIBEditGet* Campo(QWidget* Padre, const char* Nombre, TTipoPicture Picture, int Ancho, TTipoPeticion Peticion,
                  bool Blanco, int Longitud) {
    auto* e = new TIBEditGet(Padre);
    e->setObjectName(QString::fromLatin1(Nombre));
    e->TipoPicture = Picture;
    e->TipoPeticion = Peticion;
    e->PermiteBlanco = Blanco;
    e->Loaded();
    if (Longitud > 0) e->setMaxLength(Longitud);
    e->setFixedWidth(Ancho);
    return e;
}

TIBXComboGet* Combo(QWidget* Padre, const char* Nombre, const QStringList& Entradas) {
    auto* c = new TIBXComboGet(Padre);
    c->setObjectName(QString::fromLatin1(Nombre));
    c->setMinimumWidth(160);
    c->addItems(Entradas);
    if (!Entradas.isEmpty()) c->setCurrentIndex(0);
    return c;
}

void Fila(QGridLayout* g, int n, const QString& Titulo, QWidget* Desde, QWidget* Hasta) {
    auto* t = new QLabel(Titulo, Desde->parentWidget());
    t->setBuddy(Desde);
    g->addWidget(t, n, 0);
    g->addWidget(Desde, n, 1);
    if (Hasta) g->addWidget(Hasta, n, 2);
}

QLabel* Cabecera(QWidget* Padre, const QString& Texto) {
    auto* l = new QLabel(Texto, Padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void RellenaAlPulsarEnter(TIBEditGet* e, const QString& Relleno) {
    e->OnKeyPress = [e, Relleno](QObject*, QChar& tecla) {
        if (tecla == QLatin1Char('\r') && e->text().trimmed().isEmpty()) e->setText(Relleno);
    };
}

void BuscaArticulo(const Ventanas& v, TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo) {
    if (!v.AbreBusqueda) return;
    Protegida([&] {
        PeticionBusqueda p;
        p.TipoBusqueda = kBusquedaArticulos;
        p.CodigoBusqueda = Campo->text().trimmed();
        if (const auto r = v.AbreBusqueda(p)) Pon(Desde, Hasta, Campo, r->CodigoBusqueda);
    });
}

void BuscaCliente(const Ventanas& v, TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo) {
    if (!v.AbreBusqueda) return;
    Protegida([&] {
        PeticionBusqueda p;
        p.TipoBusqueda = kBusquedaClientes;
        p.ClienteBusqueda = FuncionesTexto::TextoToEntero(Campo->text());
        if (const auto r = v.AbreBusqueda(p))
            Pon(Desde, Hasta, Campo, QString::number(r->ClienteBusqueda ? r->ClienteBusqueda : r->EnteroBusqueda));
    });
}

void BuscaProveedor(const Ventanas& v, TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo) {
    if (!v.AbreBusqueda) return;
    Protegida([&] {
        PeticionBusqueda p;
        p.TipoBusqueda = kBusquedaProveedores;
        p.ProveedorBusqueda = FuncionesTexto::TextoToEntero(Campo->text());
        if (const auto r = v.AbreBusqueda(p))
            Pon(Desde, Hasta, Campo,
                QString::number(r->ProveedorBusqueda ? r->ProveedorBusqueda : r->EnteroBusqueda));
    });
}

void BuscaFecha(const Ventanas& v, TIBEditGet* Desde, TIBEditGet* Hasta, TIBEditGet* Campo) {
    if (!v.AbreFecha) return;
    Protegida([&] {
        if (!v.AbreFecha()) return;
        const QString dm = Entorno().FechaBusqueda;
        QString fecha = dm.left(2) + QLatin1Char('/') + dm.mid(2, 2);
        if (Campo->TipoPicture != tpFecha4) {
            QString completa = Entorno().FechaCompletaBusqueda;
            const QString ano = completa.size() == 6 ? completa.right(2) : TAp().Periodo.right(2);
            fecha += QLatin1Char('/') + ano;
        }
        Pon(Desde, Hasta, Campo, fecha);
    });
}

bool Imprime(const Ventanas& v, IBQReportGet& Listado) {
    if (!v.EligeSalida || !v.EligeSalida(Listado)) return false;
    {
        CursorEspera espera;
        Listado.Imprime();
    }
    if (Listado.EsGrafico()) DMProcesos().EnviaImpresionTerminal(TAp().CodigoUsuario);
    return true;
}

void Comando(const char* Nombre, const std::function<void()>& Trabajo) {
    try {
        Trabajo();
    } catch (const std::exception& e) {
        qCWarning(lcStock, "%s: %s", Nombre, e.what());
        core::mensaje(core::TipoMensaje::Error, QString::fromUtf8(e.what()));
    }
}

}  // namespace CamposListadosStock
