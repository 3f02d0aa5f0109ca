// The licence list in the shipped bundle must name what is shipped: every npm package the
// interface depends on, and the Debian package of every library the executable loads directly.
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

const bundle = process.argv[2] ?? 'dist';
const executable = process.argv[3] ?? 'build/uloeditor';

const assets = join(bundle, 'assets');
const file = readdirSync(assets).find((name) => name.startsWith('_virtual_licence-list') && name.endsWith('.js'));
if (file === undefined) {
  console.error(`${assets} holds no licence list: build the interface first`);
  process.exit(1);
}
const list = (await import(resolve(assets, file))).default;
const listed = new Set(list.entries.map((entry) => entry.name));
const missing = [];

const manifest = JSON.parse(readFileSync('package.json', 'utf8'));
for (const name of Object.keys(manifest.dependencies ?? {})) if (!listed.has(name)) missing.push(`npm package ${name}`);

// The libraries the executable names, found where the loader finds them, and the packages that hold them.
const needed = execFileSync('readelf', ['-d', executable], { encoding: 'utf8' })
  .split('\n')
  .map((line) => /\(NEEDED\).*\[(.+)\]/.exec(line)?.[1])
  .filter((name) => name !== undefined);
const loaded = new Map(
  execFileSync('ldd', [executable], { encoding: 'utf8' })
    .split('\n')
    .map((line) => /^\s*(\S+) => (\S+)/.exec(line))
    .filter((match) => match !== null)
    .map((match) => [match[1], match[2]]),
);
/** The package holding a file; with merged /usr, dpkg knows it under either of its two paths. */
function debianOwner(path) {
  const other = path.startsWith('/usr/') ? path.slice(4) : `/usr${path}`;
  for (const candidate of [path, other]) {
    try {
      return execFileSync('dpkg', ['-S', candidate], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).split(':')[0];
    } catch {
      // not under this path
    }
  }
  return `(no package holds ${path})`;
}

for (const library of needed) {
  const path = loaded.get(library);
  if (path === undefined) {
    missing.push(`library ${library} (not found by the loader)`);
    continue;
  }
  const owner = debianOwner(path);
  if (!listed.has(owner)) missing.push(`library ${library} (Debian package ${owner})`);
}

if (list.entries.some((entry) => entry.text >= list.texts.length)) missing.push('an entry whose text index lies past the texts');
if (missing.length > 0) {
  console.error(`the licence list misses what is shipped:\n${missing.join('\n')}`);
  process.exit(1);
}
console.log(`licence list: ${list.entries.length} entries cover ${needed.length} linked libraries and the npm dependencies`);
