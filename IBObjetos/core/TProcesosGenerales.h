// The remembered filters of a form: the values of its input fields and combos stored as one item
// of "Configuracion" under the logged-in user and the form's name, so that each user finds the
// filter values he used last.
#pragma once

#include <QString>

#include "IBObjetos/core/ComponentesEntrada.h"

class TIBAplicacion;

class TProcesosGenerales {
public:
    // aplicacion: the main data module's parameter store; usuario: the logged-in user's name.
    TProcesosGenerales(TIBAplicacion& aplicacion, const QString& usuario);

    void GuardaFiltros(const core::ComponentesFormulario& formulario);
    void RecuperaFiltros(const core::ComponentesFormulario& formulario);

    // The stored text of the components: one piece per component, joined by "|".
    static QString TextoFiltros(const std::vector<QObject*>& componentes);

private:
    TIBAplicacion& aplicacion_;
    QString usuario_;
};
