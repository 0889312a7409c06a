#include "ClienteServidor/Facturacion/datamodules/modulos/TDMProdu.h"

#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosModulo.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"

TDMProdu::TDMProdu(ModulosDatos& aplicacion)
    : TProduccion(&aplicacion.DMFactu().DataFactu),
      FProduccion(&aplicacion.DMFactu().DataFactu, &TProduccion),
      TCabOrdenPro(&aplicacion.DMFactu().DataFactu),
      FCabOrdenPro(&aplicacion.DMFactu().DataFactu, &TCabOrdenPro),
      TLinOrdenPro(&aplicacion.DMFactu().DataFactu),
      FLinOrdenPro(&aplicacion.DMFactu().DataFactu, &TLinOrdenPro),
      TLineasPro(&aplicacion.DMFactu().DataFactu),
      FLineasPro(&aplicacion.DMFactu().DataFactu, &TLineasPro),
      TMaquinasPro(&aplicacion.DMFactu().DataFactu),
      FMaquinasPro(&aplicacion.DMFactu().DataFactu, &TMaquinasPro),
      TPartesPro(&aplicacion.DMFactu().DataFactu),
      FPartesPro(&aplicacion.DMFactu().DataFactu, &TPartesPro),
      TFormatosPro(&aplicacion.DMFactu().DataFactu),
      FFormatosPro(&aplicacion.DMFactu().DataFactu, &TFormatosPro),
      TConejo(&aplicacion.DMFactu().DataFactu),
      FConejo(&aplicacion.DMFactu().DataFactu, &TConejo),
      TCabTerceros(&aplicacion.DMFactu().DataFactu),
      FCabTerceros(&aplicacion.DMFactu().DataFactu, &TCabTerceros),
      TLinTerceros(&aplicacion.DMFactu().DataFactu),
      FLinTerceros(&aplicacion.DMFactu().DataFactu, &TLinTerceros),
      TCodigos(&aplicacion.DMFactu().DataFactu),
      FCodigos(&aplicacion.DMFactu().DataFactu, &TCodigos) {
    DeclaraConjunto(FProduccion, QStringLiteral("Produccion"), ttCommit);
    DeclaraConjunto(FCabOrdenPro, QStringLiteral("CabOrdenPro"), ttCommit);
    DeclaraConjunto(FLinOrdenPro, QStringLiteral("LinOrdenPro"), ttCommit);
    DeclaraConjunto(FLineasPro, QStringLiteral("LineasPro"), ttCommit);
    DeclaraConjunto(FMaquinasPro, QStringLiteral("MaquinasPro"), ttCommit);
    DeclaraConjunto(FPartesPro, QStringLiteral("PartesPro"), ttCommit);
    DeclaraConjunto(FFormatosPro, QStringLiteral("FormatosPro"), ttCommit);
    DeclaraConjunto(FConejo, QStringLiteral("Conejo"), ttCommit);
    DeclaraConjunto(FCabTerceros, QStringLiteral("CabTerceros"), ttCommit);
    DeclaraConjunto(FLinTerceros, QStringLiteral("LinTerceros"), ttCommit);
    DeclaraConjunto(FCodigos, QStringLiteral("Codigos"), ttCommit);
}
