// A static file server for the built page, on the loopback address only, that
// serves as a real web host does: a file's brotli (.br) or gzip (.gz) copy
// made by the build when the browser accepts it, with Content-Encoding and
// Vary set; ETag and Last-Modified, so a browser asks again cheaply.
//
//   node web/test/serve.mjs DIR [PORT]   (scripts/web runs it)
import { createReadStream, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
};

// The encodings the browser accepts that have a copy beside `file`, best first.
function encodedCopy(file, acceptEncoding) {
  const accepted = new Set(String(acceptEncoding ?? "").split(",").map((e) => e.split(";")[0].trim()));
  for (const [encoding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (!accepted.has(encoding)) continue;
    try {
      return { encoding, path: file + suffix, size: statSync(file + suffix).size };
    } catch {
      // no copy in this encoding
    }
  }
  return null;
}

// Serves `root` on 127.0.0.1 at `port` (0: any free port); resolves to the
// server once it listens.
export function serve(root, port = 0) {
  root = resolve(root);
  const server = createServer((request, response) => {
    let path;
    try {
      path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    } catch {
      response.writeHead(400).end();
      return;
    }
    const file = join(root, path === "/" ? "brimblow.html" : path);
    if (!file.startsWith(root + "/")) {
      response.writeHead(403).end();
      return;
    }
    let stat;
    try {
      stat = statSync(file);
      if (!stat.isFile()) throw new Error("not a file");
    } catch {
      response.writeHead(404).end();
      return;
    }
    const copy = encodedCopy(file, request.headers["accept-encoding"]);
    // One tag per file version and encoding.
    const tag = `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${copy ? "-" + copy.encoding : ""}"`;
    const headers = {
      "Content-Type": kTypes[extname(file)] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
      "ETag": tag,
      "Last-Modified": stat.mtime.toUTCString(),
      "Vary": "Accept-Encoding",
    };
    if (request.headers["if-none-match"] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    if (copy) headers["Content-Encoding"] = copy.encoding;
    headers["Content-Length"] = copy ? copy.size : stat.size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    createReadStream(copy ? copy.path : file).pipe(response);
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, port = "8080"] = process.argv.slice(2);
  const server = await serve(root, Number(port));
  console.log(`Brimblow in the browser: http://127.0.0.1:${server.address().port}/brimblow.html (Ctrl+C stops)`);
}
