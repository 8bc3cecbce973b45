// Minifies the page's script in place with terser (Debian's node-terser): Debian's Emscripten
// has no closure compiler, so the loader comes out of the link readable, and a phone on a slow
// network downloads every byte of it before the game can start. The top-level names stay (the
// page's own code and the loader share them); everything inside is renamed and compressed.
//
// node minify_script.cjs SCRIPT_FILE
"use strict";

const fs = require("fs");

function loadTerser() {
  const paths = ["/usr/share/nodejs", ...module.paths];
  return require(require.resolve("terser", { paths }));
}

async function main() {
  const [file] = process.argv.slice(2);
  const source = fs.readFileSync(file, "utf8");
  const result = await loadTerser().minify(source, {
    compress: { passes: 2 },
    mangle: true,
    format: { comments: false },
  });
  if (!result.code) {
    throw new Error(`${file} could not be minified`);
  }
  fs.writeFileSync(file, result.code);
  console.log(`page: ${file} minified, ${source.length} to ${result.code.length} bytes`);
}

main().catch((error) => {
  console.error(`page: ${error.message}`);
  process.exit(1);
});
