#!/bin/sh
# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Partilo opens its help document Partilo.pdf from the current directory: start it in the
# folder that holds the installed document, wherever the installation lies.
prefixe=$(dirname "$(readlink -f "$0")")/..
cd "$prefixe/@PARTILO_DOSSIER_AIDE@" || exit 1
exec "$prefixe/@PARTILO_DOSSIER_PROGRAMME@/partilo" "$@"
