// A configuration item of the connected company saved as its user would, for the screens that
// read it when they open.
#pragma once

#include <QString>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/TIBAplicacion.h"

namespace pruebas {

inline void GrabaItem(const char* item, const QString& valor) {
    TIBAplicacion& ap = *DMFactu().Aplicacion;
    ap.AbreConfiguracion();
    ap.Usuario = QStringLiteral("SYSDBA");
    ap.CodigoItem = QString::fromLatin1(item);
    ap.ValorItem = valor;
    ap.GrabaValor();
    ap.CierraConfiguracion();
}

}  // namespace pruebas
