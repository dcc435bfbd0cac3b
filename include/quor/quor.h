// SPDX-License-Identifier: MIT
#pragma once

/// @file
/// The Quor engine: everything an application needs to compile expressions and conditions
/// typed by its users and to compute them on their own, per record of a table, or per
/// element of the application's own data. Link Quor::Engine (pkg-config: quor).
///
/// - quor::TQuor: an expression with variables, bound to a dataset or computed alone.
/// - quor::TTable: an SQLite table as a dataset.
/// - quor::CompileFor, quor::Run, quor::Frame, quor::Bindings: a compiled program shared
///   by threads and run over a source of fields of the application's own.
/// - quor::RegisterFunction, quor::FunctionDef, quor::ExecContext: functions of the
///   application's own.
/// - quor::Variant: the values; quor::Exception and its descendants: the errors.

#include <quor/catalogue/function_registry.h>
#include <quor/db/dataset.h>
#include <quor/db/table.h>
#include <quor/engine/bindings.h>
#include <quor/engine/compiler.h>
#include <quor/engine/executor.h>
#include <quor/engine/program.h>
#include <quor/engine/quor.h>
#include <quor/engine/quor_field.h>
#include <quor/engine/quor_list.h>
#include <quor/engine/run.h>
#include <quor/rtl/exceptions.h>
#include <quor/rtl/format_settings.h>
#include <quor/rtl/variant.h>
#include <quor/version.h>
