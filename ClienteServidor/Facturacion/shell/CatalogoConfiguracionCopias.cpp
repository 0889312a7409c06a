// Page "Copias Seguridad": the folders, computer and moment of the backup.
#include "ClienteServidor/Facturacion/shell/CatalogoConfiguracion.h"

namespace parametros {

std::vector<ItemConfiguracion> ItemsCopiasSeguridad() {
    FilasPagina f(QStringLiteral("TabCopiasSeguridad"), 2);
    f.marco(QStringLiteral(" Copias Seguridad "));
    f.texto("DirectorioCopiaCS", "Directorio Copia");
    f.texto("DirectorioCopiaCS1", "Directorio Copia 1");
    f.texto("DirectorioCopiaCS2", "Directorio Copia 2");
    f.texto("EquipoCopiaCS", "Equipo Ejecuta Copia");
    f.lista("AutomaticaCopiaCS", "Copia Automática", {"Si", "No"});
    f.lista("MomentoCopiaCS", "Momento de Copia", {"Al Entrar en Programa"});
    // A frame of its own: the laboratory edition hides it whole.
    f.marco(QString());
    f.texto("Deriviviz", "Deriviviz");
    return f.filas;
}

}  // namespace parametros
