#include "IBObjetos/core/TProcesosGenerales.h"

#include <QObject>

#include "IBObjetos/core/FuncionesTexto.h"
#include "IBObjetos/core/RegistroCore.h"
#include "IBObjetos/core/TIBAplicacion.h"

namespace {

const QChar kSeparador = QLatin1Char('|');

// Dates are kept without their slashes; a "|" typed in a field would shift every later piece,
// so it goes too.
QString Limpia(QString texto) { return texto.remove(QLatin1Char('/')).remove(kSeparador); }

}  // namespace

TProcesosGenerales::TProcesosGenerales(TIBAplicacion& aplicacion, const QString& usuario)
    : aplicacion_(aplicacion), usuario_(usuario) {}

QString TProcesosGenerales::TextoFiltros(const std::vector<QObject*>& componentes) {
    QStringList piezas;
    for (QObject* c : componentes) {
        if (auto* edit = dynamic_cast<core::EntradaEditGet*>(c))
            piezas << Limpia(edit->Texto());
        else if (auto* combo = dynamic_cast<core::EntradaXComboGet*>(c))
            piezas << QString::number(combo->ItemIndex());
        else
            piezas << QString();
    }
    return FuncionesTexto::UneCadena(piezas, kSeparador);
}

void TProcesosGenerales::GuardaFiltros(const core::ComponentesFormulario& formulario) {
    const QString valor = TextoFiltros(formulario.Componentes);
    aplicacion_.AbreConfiguracion();
    aplicacion_.Usuario = usuario_;
    aplicacion_.CodigoItem = formulario.Nombre;
    aplicacion_.ValorItem = valor;
    aplicacion_.GrabaValor();
    aplicacion_.CierraConfiguracion();
}

void TProcesosGenerales::RecuperaFiltros(const core::ComponentesFormulario& formulario) {
    aplicacion_.AbreConfiguracion();
    aplicacion_.Usuario = usuario_;
    aplicacion_.CodigoItem = formulario.Nombre;
    const QString valor = aplicacion_.LeeValor();
    aplicacion_.CierraConfiguracion();
    // Nothing stored yet: the form keeps the values it starts with.
    if (valor.isEmpty()) return;

    const QStringList piezas = FuncionesTexto::SeparaCadena(valor, kSeparador);
    const auto& componentes = formulario.Componentes;
    try {
        for (size_t i = 0; i < componentes.size() && i < static_cast<size_t>(piezas.size()); ++i) {
            const QString& pieza = piezas.at(static_cast<qsizetype>(i));
            if (auto* edit = dynamic_cast<core::EntradaEditGet*>(componentes[i])) {
                edit->RestauraTexto(QString(pieza).remove(QLatin1Char('/')));
            } else if (auto* combo = dynamic_cast<core::EntradaXComboGet*>(componentes[i])) {
                // An index the combo no longer has (its list changed) leaves it as it is.
                const int indice = FuncionesTexto::TextoToEntero(pieza);
                if (indice >= -1 && indice < combo->Items().size()) combo->PonItemIndex(indice);
            }
        }
    } catch (const std::exception& e) {
        // Restoring is a convenience: the fields set so far keep their values.
        qCWarning(lcCore, "No se pudieron recuperar los filtros de %s: %s", qUtf8Printable(formulario.Nombre),
                  e.what());
    }
}
