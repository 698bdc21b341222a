# SPDX-FileCopyrightText: 2026 The Partilo developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Partilo's page served as any static web server serves it, for the browser test
(Navigateur.py) and the browser's Orca check (LecteurOrcaNavigateur.py). Standard library only."""

import email.utils
import functools
import http.server
import os
import socket
import threading


class Serveur:
    """The site as any static web server serves it, on the loopback only, sending a file's .br
    or .gz beside it where the browser takes that encoding (nginx's brotli_static and
    gzip_static). It counts the bytes of the bodies it sends, by file."""

    def __init__(self, dossier, port=0, gestion=None):
        gestion = functools.partial(gestion or Statique, directory=dossier)
        self.httpd = Connexions(("127.0.0.1", port), gestion)
        self.httpd.envois = []  # (file, encoding, bytes) of each body sent
        self.port = self.httpd.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.port
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def envois(self, depuis=0):
        return self.httpd.envois[depuis:]

    def arreter(self):
        """No more answers, not even on a connection that the browser opened ahead and has
        not used yet: its request would otherwise still be served once, from a server thought
        stopped."""
        self.httpd.shutdown()
        for s in list(self.httpd.ouvertes):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        self.httpd.server_close()


class Connexions(http.server.ThreadingHTTPServer):
    """The server, and the connections it has accepted and not closed."""

    def __init__(self, *a):
        self.ouvertes = set()
        super().__init__(*a)

    def process_request(self, requete, adresse):
        self.ouvertes.add(requete)
        super().process_request(requete, adresse)

    def shutdown_request(self, requete):
        self.ouvertes.discard(requete)
        super().shutdown_request(requete)


class Statique(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def send_head(self):
        chemin = self.translate_path(self.path)
        acceptes = [e.split(";")[0].strip()
                    for e in self.headers.get("Accept-Encoding", "").split(",")]
        self.envoi = (os.path.basename(chemin), "")
        for suffixe, codage in ((".br", "br"), (".gz", "gzip")):
            if codage not in acceptes or not os.path.isfile(chemin + suffixe):
                continue
            date = os.stat(chemin).st_mtime
            depuis = self.headers.get("If-Modified-Since")
            if depuis:
                try:
                    if email.utils.parsedate_to_datetime(depuis).timestamp() >= int(date):
                        self.send_response(304)
                        self.end_headers()
                        return None
                except (TypeError, ValueError):
                    pass
            f = open(chemin + suffixe, "rb")
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(chemin))
            self.send_header("Content-Encoding", codage)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
            self.send_header("Last-Modified", self.date_time_string(date))
            self.end_headers()
            self.envoi = (os.path.basename(chemin), codage)
            return f
        return super().send_head()

    def copyfile(self, source, destination):
        self.server.envois.append(self.envoi + (os.fstat(source.fileno()).st_size,))
        super().copyfile(source, destination)

    def log_message(self, *a):
        pass
