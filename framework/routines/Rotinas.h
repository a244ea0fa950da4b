// Every shared database routine in one include.
#pragma once

#include "framework/routines/Auditoria.h"
#include "framework/routines/ClausulaIn.h"
#include "framework/routines/Consultas.h"
#include "framework/routines/ConsultasNegocio.h"
#include "framework/routines/EdicaoConsulta.h"
#include "framework/routines/Empresa.h"
#include "framework/routines/Sessao.h"
