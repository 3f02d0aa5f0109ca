import { expect, test } from '@playwright/test';
import { execFile } from 'node:child_process';
import { lstatSync, readdirSync, readFileSync, readlinkSync, realpathSync, symlinkSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { createDocument } from '../../ui/core/document/createDocument';
import { toDocumentFile } from '../../ui/core/document/toDocumentFile';
import { exposeRootObjects, tabStates } from './rootObjects';
import { scratchFolder, type Finished } from './uloeditor';
import { WebDriverSession } from './webDriverSession';

/*
 * The editor installed into a prefix of its own, as `make install` puts it under /usr/local: the
 * desktop (through the prefix's share folder as the user's own data folder) takes it for the program
 * of `.ulo` documents, and a document opened through the desktop's opener reaches the running window.
 */

const repository = resolve(import.meta.dirname, '../..');
const build = join(repository, 'build');
const applicationId = 'com.velko.uloeditor';
const documentType = 'application/x-ulo';

function run(program: string, args: string[], env: NodeJS.ProcessEnv = {}): Promise<Finished> {
  return new Promise((resolveRun) => {
    execFile(program, args, { env: { ...process.env, ...env }, timeout: 120_000 }, (error, stdout, stderr) =>
      resolveRun({ code: error ? (typeof error.code === 'number' ? error.code : -1) : 0, stdout, stderr }),
    );
  });
}

/** Every file and link under the folder, as paths relative to it. */
function filesUnder(folder: string): string[] {
  return readdirSync(folder, { recursive: true, encoding: 'utf8' })
    .filter((path) => !lstatSync(join(folder, path)).isDirectory())
    .sort();
}

/** A file that update-mime-database or update-desktop-database made from the installed ones. */
function isDesktopCache(path: string): boolean {
  return /^share\/mime\/(?!packages\/)/.test(path) || path === 'share/applications/mimeinfo.cache';
}

/** The running processes of the program (an editor a failed hand-over would have left open). */
function processesOf(program: string): number[] {
  return readdirSync('/proc')
    .filter((entry) => /^\d+$/.test(entry))
    .filter((pid) => {
      try {
        return readlinkSync(`/proc/${pid}/exe`) === program;
      } catch {
        return false;
      }
    })
    .map(Number);
}

test('installed into a prefix, the editor opens .ulo documents that the desktop opens, in its running window', async () => {
  test.setTimeout(240_000);
  // A blank in the prefix: the desktop entry must still name the program as one word.
  const prefix = join(scratchFolder(), 'ulo prefix');
  const share = join(prefix, 'share');
  // The desktop of a user whose own data folder is the prefix's share folder.
  const home = scratchFolder();
  const runtimeDir = scratchFolder();
  const desktop = {
    HOME: home,
    XDG_RUNTIME_DIR: runtimeDir,
    XDG_DATA_HOME: share,
    XDG_DATA_DIRS: '/usr/share',
    XDG_CONFIG_HOME: join(home, '.config'),
  };
  const installed = await run('cmake', ['--install', build, '--prefix', prefix], desktop);
  expect(installed.code, installed.stdout + installed.stderr).toBe(0);
  expect(installed.stderr).toBe('');

  // The executable with what it looks for beside itself in a folder of its own, linked from bin.
  const program = realpathSync(join(prefix, 'bin/uloeditor'));
  const programFolder = relative(prefix, dirname(program));
  expect(programFolder).toMatch(/^lib\/(.+\/)?uloeditor$/);
  const ours = [
    'bin/uloeditor',
    `${programFolder}/page-extensions/libulo_page_extension.so`,
    `${programFolder}/uloeditor`,
    `${programFolder}/uloeditor.mcpb`,
    `share/applications/${applicationId}.desktop`,
    ...['128x128', '128x128@2', '256x256', '32x32'].map((size) => `share/icons/hicolor/${size}/apps/${applicationId}.png`),
    `share/mime/packages/${applicationId}.xml`,
  ];
  expect(filesUnder(prefix).filter((path) => !isDesktopCache(path))).toEqual(ours);
  expect(readFileSync(join(dirname(program), 'uloeditor.mcpb'))).toEqual(readFileSync(join(build, 'uloeditor.mcpb')));
  const icons = ['32x32', '128x128', '128x128@2', '256x256'].map((size) => join(share, 'icons/hicolor', size, 'apps', `${applicationId}.png`));
  const iconSizes = await Promise.all(icons.map(async (icon) => (await run('identify', ['-format', '%wx%h', icon])).stdout));
  expect(iconSizes).toEqual(['32x32', '128x128', '256x256', '256x256']);

  const entry = join(share, 'applications', `${applicationId}.desktop`);
  expect(await run('desktop-file-validate', [entry])).toEqual({ code: 0, stdout: '', stderr: '' });
  expect(readFileSync(entry, 'utf8')).toMatch(new RegExp(`^MimeType=${documentType};$`, 'm'));
  expect(await run('update-mime-database', [join(share, 'mime')], desktop)).toEqual({ code: 0, stdout: '', stderr: '' });

  const folder = realpathSync(scratchFolder());
  const document = join(folder, 'drawing.ulo');
  writeFileSync(document, JSON.stringify(toDocumentFile(createDocument(2, 2))));

  const info = await run('gio', ['info', '--attributes=standard::content-type,standard::icon', document], desktop);
  expect(info.stdout).toContain(`standard::content-type: ${documentType}\n`);
  expect(info.stdout).toMatch(new RegExp(`standard::icon: ${applicationId}[,\\n]`));
  expect((await run('gio', ['mime', documentType], desktop)).stdout).toContain(
    `Default application for “${documentType}”: ${applicationId}.desktop\n`,
  );
  // xdg-mime splits its search path at blanks, so it reads the same folder through a link without one.
  const shareLink = join(scratchFolder(), 'share');
  symlinkSync(share, shareLink);
  expect(await run('xdg-mime', ['query', 'default', documentType], { ...desktop, XDG_DATA_HOME: shareLink })).toEqual({
    code: 0,
    stdout: `${applicationId}.desktop\n`,
    stderr: '',
  });

  const editor = await WebDriverSession.start([], { binary: join(prefix, 'bin/uloeditor'), home, runtimeDir, env: desktop });
  try {
    await exposeRootObjects(editor);
    // The installed executable found its page extension: the page reads file pieces through it.
    expect(await editor.run('return typeof window.__uloReadFilePiece;')).toBe('function');
    expect(await run('gio', ['open', document], desktop)).toEqual({ code: 0, stdout: '', stderr: '' });
    // The opener started the program a second time, which handed the document to the running window.
    await expect.poll(async () => (await tabStates(editor)).titles, { timeout: 60_000 }).toEqual(['drawing.ulo']);
    await expect.poll(() => processesOf(program).length).toBe(1);
  } finally {
    await editor.close();
    for (const pid of processesOf(program)) process.kill(pid, 'SIGKILL');
  }

  // Uninstalling leaves only the caches the desktop's tools made and what the editor kept in the
  // user's data folder, and the type is gone with them.
  const uninstalled = await run('make', ['-s', '-C', repository, 'uninstall', `PREFIX=${prefix}`], desktop);
  expect(uninstalled.code, uninstalled.stdout + uninstalled.stderr).toBe(0);
  const left = filesUnder(prefix).filter((path) => !isDesktopCache(path));
  expect(left.filter((path) => !path.startsWith(`share/${applicationId}/`))).toEqual([]);
  expect((await run('gio', ['info', '--attributes=standard::content-type', document], desktop)).stdout).not.toContain(documentType);
});
