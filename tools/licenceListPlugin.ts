import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import type { Plugin } from 'vite';
import type { LicenceList } from '../ui/dialogs/licenceList';

/*
 * The licence list the about box shows, made when the interface is built from what is shipped:
 * every npm package that has a module in the bundle (its version from the lock file), and the
 * native libraries the host executable links (the pkg-config modules the host's build names, the
 * C++ runtime, and the header-only libraries compiled in), each with its licence text.
 */

const virtualId = 'virtual:licence-list';
const resolvedId = `\0${virtualId}`;
const placeholder = '__ULO_LICENCE_LIST__';
// The minifier may requote the placeholder's string.
const quotedPlaceholder = /(["'`])__ULO_LICENCE_LIST__\1/;

interface PendingEntry {
  name: string;
  version: string;
  license: string;
  text: string | null;
  url: string;
}

/** The package a module belongs to: the last node_modules folder in its path names it. */
export function packageOfModule(id: string): string | null {
  const marker = '/node_modules/';
  const at = id.lastIndexOf(marker);
  if (at < 0) return null;
  const parts = id.slice(at + marker.length).split('/');
  return parts[0].startsWith('@') ? `${parts[0]}/${parts[1]}` : parts[0];
}

function licenceTextIn(folder: string): string | null {
  if (!existsSync(folder)) return null;
  const file = readdirSync(folder).find((name) => /^(licen[cs]e|copying)(\..*)?$/i.test(name));
  return file === undefined ? null : readFileSync(join(folder, file), 'utf8');
}

function npmEntry(root: string, name: string, lock: Record<string, { version?: string }>): PendingEntry {
  const folder = join(root, 'node_modules', name);
  const manifest = JSON.parse(readFileSync(join(folder, 'package.json'), 'utf8')) as {
    license?: string;
    homepage?: string;
    repository?: string | { url?: string };
  };
  const repository = typeof manifest.repository === 'string' ? manifest.repository : (manifest.repository?.url ?? '');
  return {
    name,
    version: lock[`node_modules/${name}`]?.version ?? '',
    license: manifest.license ?? '',
    text: licenceTextIn(folder),
    url: manifest.homepage ?? repository,
  };
}

function run(program: string, args: string[]): string | null {
  try {
    return execFileSync(program, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
  } catch {
    return null;
  }
}

/** Where a library or header comes from: dpkg's search pattern, and the path the file must have. */
interface NativeSource {
  pattern: string;
  path: RegExp;
}

/** The Debian package owning each source's file, asked of dpkg in one call. */
function debianPackagesOf(sources: readonly NativeSource[]): (string | null)[] {
  const lines = (run('dpkg', ['-S', ...sources.map((source) => source.pattern)]) ?? '').split('\n').filter((line) => !line.startsWith('diversion'));
  const owners = lines.map((line) => {
    const at = line.indexOf(': ');
    return { debian: line.slice(0, at).split(',')[0].split(':')[0].trim(), path: line.slice(at + 2) };
  });
  return sources.map((source) => owners.find((owner) => source.path.test(owner.path))?.debian ?? null);
}

function debianEntry(debian: string, version: string): PendingEntry {
  const copyright = `/usr/share/doc/${debian}/copyright`;
  const text = existsSync(copyright) ? readFileSync(copyright, 'utf8') : null;
  const license = text?.match(/^License:\s*(.+)$/m)?.[1].trim() ?? '';
  return { name: debian, version, license, text, url: `https://tracker.debian.org/pkg/${debian}` };
}

/** The pkg-config modules and packages the host's CMakeLists.txt links. */
export function linkedModules(cmakeText: string): string[] {
  const modules: string[] = [];
  for (const match of cmakeText.matchAll(/pkg_check_modules\(\s*\w+\s+(?:REQUIRED\s+)?(?:IMPORTED_TARGET\s+)?([^)]*)\)/g)) {
    modules.push(...match[1].split(/\s+/).filter((word) => word !== '' && word !== 'REQUIRED'));
  }
  if (/find_package\(CURL\b/.test(cmakeText)) modules.push('libcurl');
  return modules;
}

/** The libraries the executable is linked with, one entry per Debian package. */
function nativeEntries(root: string): PendingEntry[] {
  const modules = linkedModules(readFileSync(join(root, 'CMakeLists.txt'), 'utf8'));
  const libraries = new Set<string>();
  for (const word of (run('pkg-config', ['--libs', ...modules]) ?? '').split(/\s+/)) if (word.startsWith('-l')) libraries.add(word.slice(2));
  // g++ links its runtime into every executable.
  for (const runtime of ['stdc++', 'gcc_s', 'c', 'm']) libraries.add(runtime);
  // The machine's own architecture, not a 32-bit twin installed beside it.
  const arch = run('gcc', ['-print-multiarch']) ?? 'x86_64-linux-gnu';
  const escape = (text: string) => text.replace(/[.+^${}()|[\]\\]/g, '\\$&');
  const sources: NativeSource[] = [
    ...[...libraries].map((library) => ({
      pattern: `*/lib${library}.so.*`,
      path: new RegExp(`^(/usr)?/lib/${escape(arch)}/lib${escape(library)}\\.so\\.\\d`),
    })),
    // Header-only libraries end up inside the executable.
    { pattern: '/usr/include/nlohmann/json.hpp', path: /json\.hpp$/ },
    { pattern: '/usr/include/boost/version.hpp', path: /version\.hpp$/ },
  ];
  const owners = debianPackagesOf(sources);
  // Named by their Debian package: several libraries may come from one.
  const found = new Set(owners.filter((debian) => debian !== null));
  const versions = new Map(
    (run('dpkg-query', ['-W', '-f=${Package} ${Version}\n', ...found]) ?? '')
      .split('\n')
      .map((line) => line.split(' ') as [string, string]),
  );
  return [...found].map((debian) => debianEntry(debian, versions.get(debian) ?? ''));
}

/** Shares each distinct licence text once. */
function listOf(pending: PendingEntry[]): LicenceList {
  const texts: string[] = [];
  const indexOfText = new Map<string, number>();
  const entries = pending
    .sort((a, b) => a.name.localeCompare(b.name))
    .map(({ text, ...entry }) => {
      if (text === null) return { ...entry, text: -1 };
      let index = indexOfText.get(text);
      if (index === undefined) {
        index = texts.length;
        texts.push(text);
        indexOfText.set(text, index);
      }
      return { ...entry, text: index };
    });
  return { entries, texts };
}

export function licenceListPlugin(root: string): Plugin {
  return {
    name: 'ulo-licence-list',
    resolveId: (id) => (id === virtualId ? resolvedId : null),
    load: (id) => (id === resolvedId ? `export default '${placeholder}';` : null),
    generateBundle(_options, bundle) {
      const lock = (JSON.parse(readFileSync(join(root, 'package-lock.json'), 'utf8')) as { packages: Record<string, { version?: string }> }).packages;
      const packages = new Set<string>();
      for (const output of Object.values(bundle)) {
        if (output.type === 'asset') {
          // Fonts and pictures that stylesheets and scripts bring from packages.
          for (const file of output.originalFileNames) {
            const name = packageOfModule(`/${file}`);
            if (name !== null) packages.add(name);
          }
          continue;
        }
        for (const id of Object.keys(output.modules)) {
          const name = packageOfModule(id);
          if (name !== null) packages.add(name);
        }
      }
      const list = listOf([...[...packages].map((name) => npmEntry(root, name, lock)), ...nativeEntries(root)]);
      for (const output of Object.values(bundle)) {
        if (output.type === 'chunk' && quotedPlaceholder.test(output.code)) output.code = output.code.replace(quotedPlaceholder, () => JSON.stringify(list));
      }
    },
  };
}
