#include "ClienteServidor/Facturacion/datamodules/modulos/TDMConta.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

TDMConta::TDMConta(ModulosDatos& aplicacion)
    : TApuntes(&aplicacion.DMFactu().DataFactu),
      FApuntes(&aplicacion.DMFactu().DataFactu, &TApuntes),
      TAnterior(&aplicacion.DMFactu().DataFactu),
      FAnterior(&aplicacion.DMFactu().DataFactu, &TAnterior),
      TExtractos(&aplicacion.DMFactu().DataFactu),
      FExtractos(&aplicacion.DMFactu().DataFactu, &TExtractos),
      TConceptos(&aplicacion.DMFactu().DataFactu),
      FConceptos(&aplicacion.DMFactu().DataFactu, &TConceptos),
      TGastosAutonomos(&aplicacion.DMFactu().DataFactu),
      FGastosAutonomos(&aplicacion.DMFactu().DataFactu, &TGastosAutonomos),
      TAutonomos(&aplicacion.DMFactu().DataFactu),
      FAutonomos(&aplicacion.DMFactu().DataFactu, &TAutonomos),
      TAmortizacion(&aplicacion.DMFactu().DataFactu),
      FAmortizacion(&aplicacion.DMFactu().DataFactu, &TAmortizacion),
      TCuentasAnuales(&aplicacion.DMFactu().DataFactu),
      FCuentasAnuales(&aplicacion.DMFactu().DataFactu, &TCuentasAnuales),
      TAgenda(&aplicacion.DMFactu().DataFactu),
      FAgenda(&aplicacion.DMFactu().DataFactu, &TAgenda),
      TPredefinido(&aplicacion.DMFactu().DataFactu),
      FPredefinido(&aplicacion.DMFactu().DataFactu, &TPredefinido),
      TNuevoPlan(&aplicacion.DMFactu().DataFactu),
      FNuevoPlan(&aplicacion.DMFactu().DataFactu, &TNuevoPlan) {
    DeclaraConjunto(FApuntes, QStringLiteral("Apuntes"), ttCommit);
    DeclaraConjunto(FAnterior, QStringLiteral("Anterior"), ttCommit);
    DeclaraConjunto(FExtractos, QStringLiteral("Extractos"), ttCommit);
    DeclaraConjunto(FConceptos, QStringLiteral("Conceptos"), ttCommit);
    DeclaraConjunto(FGastosAutonomos, QStringLiteral("Gastos"), ttCommit);
    DeclaraConjunto(FAutonomos, QStringLiteral("Autonomos"), ttCommit);
    DeclaraConjunto(FAmortizacion, QStringLiteral("Amortizacion"), ttCommit);
    DeclaraConjunto(FCuentasAnuales, QStringLiteral("CuentasAnuales"), ttCommit);
    DeclaraConjunto(FAgenda, QStringLiteral("Agenda"), ttCommit);
    DeclaraConjunto(FPredefinido, QStringLiteral("Predefinido"), ttCommit);
    DeclaraConjunto(FNuevoPlan, QStringLiteral("NuevoPlan"), ttCommit);
}
