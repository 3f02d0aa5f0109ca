import { afterEach, describe, expect, it, vi } from 'vitest';
import { createDocument } from '../core/document/createDocument';
import { encodeAseprite } from '../io/encodeAseprite';
import { encodePng } from '../io/encodePng';
import { encodePsd } from '../io/encodePsd';
import { createFakeShell } from '../shell/fakeShell';
import { createExportFileIO, type ExportJob } from './exportFileIO';
import { createHostFileService } from './hostFileService';

const bytesOf = (value: string) => new TextEncoder().encode(value);
const job = (path: string): ExportJob => ({ path, bytes: () => bytesOf(path) });

function exportIOOverFake() {
  const fake = createFakeShell();
  const io = createExportFileIO(createHostFileService(fake));
  const errors = vi.spyOn(console, 'error').mockImplementation(() => undefined);
  const calls = (cmd: string) => fake.calls.filter((call) => call.cmd === cmd).map((call) => call.args);
  return { fake, io, errors, calls };
}

afterEach(() => vi.restoreAllMocks());

describe('many-file exports', () => {
  it('asks for a folder, makes each sub-folder once and writes the files in order, reporting progress', async () => {
    const { fake, io, calls } = exportIOOverFake();
    fake.reply('plugin:dialog|open', { result: '/out' });
    fake.reply('plugin:fs|mkdir', { result: null });
    fake.reply('plugin:fs|write_file', { result: null });
    const progress: [number, number][] = [];
    const outcome = await io.writeExportJobs(
      [job('sprites/run/0.png'), job('sprites/run/1.png'), job('top.json')],
      null,
      (done, total) => progress.push([done, total]),
    );
    expect(outcome).toEqual({ status: 'done', written: ['/out/sprites/run/0.png', '/out/sprites/run/1.png', '/out/top.json'] });
    expect(calls('plugin:dialog|open')).toEqual([{ directory: true, multiple: false, recursive: true }]);
    expect(calls('plugin:fs|mkdir')).toEqual([{ path: '/out/sprites/run', recursive: true }]);
    expect(calls('plugin:fs|write_file').map((args) => args.path)).toEqual(outcome.status === 'done' ? outcome.written : []);
    expect(progress).toEqual([[1, 3], [2, 3], [3, 3]]);
  });

  it('writes nothing when the folder dialog is closed, and asks nothing for no jobs', async () => {
    const { fake, io, calls } = exportIOOverFake();
    expect(await io.writeExportJobs([], null)).toEqual({ status: 'done', written: [] });
    expect(fake.calls).toEqual([]);
    fake.reply('plugin:dialog|open', { result: null });
    expect(await io.exportSlicesToFolder([{ filename: 'a.png', width: 1, height: 1, rgba: new Uint8Array(4) }])).toEqual({
      status: 'cancelled',
    });
    expect(calls('plugin:fs|write_file')).toEqual([]);
  });

  it('stops at the first file that fails, naming it and keeping the files before it', async () => {
    const { fake, io, errors } = exportIOOverFake();
    fake.reply('plugin:dialog|open', { result: '/out' });
    fake.reply('plugin:fs|write_file', (args) => {
      if (args.path === '/out/b.png') throw 'No space left on device (os error 28)';
      return null;
    });
    const rendered: string[] = [];
    const tracked = (path: string): ExportJob => ({ path, bytes: () => (rendered.push(path), bytesOf(path)) });
    const outcome = await io.writeExportJobs([tracked('a.png'), tracked('b.png'), tracked('c.png')], null);
    expect(outcome).toEqual({ status: 'failed', file: 'b.png', message: 'No space left on device (os error 28)', written: ['/out/a.png'] });
    expect(rendered).toEqual(['a.png', 'b.png']);
    expect(errors).toHaveBeenCalledWith('Failed to export recipe:', 'No space left on device (os error 28)');
  });

  it('writes beside a saved document through the host, which makes the folders, without a dialog', async () => {
    const { fake, io, calls } = exportIOOverFake();
    fake.reply('agent_write_file', (args) => `/art/${String(args.rel)}`);
    const outcome = await io.writeExportJobs([job('sheets/hero.png')], '/art/hero.ulo');
    expect(outcome).toEqual({ status: 'done', written: ['/art/sheets/hero.png'] });
    expect(calls('agent_write_file')).toEqual([{ docPath: '/art/hero.ulo', rel: 'sheets/hero.png', bytes: bytesOf('sheets/hero.png') }]);
    expect(calls('plugin:dialog|open')).toEqual([]);
  });

  it('writes slices as PNG files named by their file names', async () => {
    const { fake, io, calls } = exportIOOverFake();
    fake.reply('plugin:dialog|open', { result: '/out' });
    fake.reply('plugin:fs|write_file', { result: null });
    const rgba = new Uint8Array([1, 2, 3, 255]);
    await io.exportSlicesToFolder([{ filename: 'hit box.png', width: 1, height: 1, rgba }]);
    expect(calls('plugin:fs|write_file')).toEqual([{ path: '/out/hit box.png', data: encodePng(rgba, 1, 1) }]);
  });
});

describe('single-file exports', () => {
  it('writes Aseprite and PSD files through save dialogs with their filters, encoding only once a path is chosen', async () => {
    const { fake, io, calls } = exportIOOverFake();
    const document = createDocument(4, 4);
    fake.reply('plugin:dialog|save', { result: null });
    expect(await io.exportAse(document, 'hero.aseprite')).toEqual({ status: 'cancelled' });
    fake.reply('plugin:dialog|save', (args) => `/out/${String(args.defaultPath)}`);
    fake.reply('plugin:fs|write_file', { result: null });
    expect(await io.exportAse(document)).toEqual({ status: 'done', value: '/out/untitled.aseprite' });
    expect(await io.exportPsd(document, { frames: 'groups' })).toEqual({ status: 'done', value: '/out/untitled.psd' });
    expect(calls('plugin:dialog|save').map((args) => args.filters)).toEqual([
      [{ name: 'Aseprite', extensions: ['aseprite', 'ase'] }],
      [{ name: 'Aseprite', extensions: ['aseprite', 'ase'] }],
      [{ name: 'Photoshop', extensions: ['psd'] }],
    ]);
    const writes = calls('plugin:fs|write_file');
    expect(writes.map((args) => args.path)).toEqual(['/out/untitled.aseprite', '/out/untitled.psd']);
    expect(writes[0].data).toEqual(await encodeAseprite(document));
    expect(writes[1].data).toEqual(encodePsd(document, { frames: 'groups' }));
  });

  it('reads a brush PNG by its name without the extension, and saves one as "brush.png" when it has no name', async () => {
    const { fake, io, calls } = exportIOOverFake();
    const rgba = new Uint8Array([9, 8, 7, 255, 0, 0, 0, 0]);
    fake.reply('plugin:dialog|open', { result: '/brushes/Leaf.PNG' });
    fake.reply('plugin:fs|read_file', { result: encodePng(rgba, 2, 1) });
    expect(await io.openBrushPng()).toEqual({ status: 'done', value: { name: 'Leaf', width: 2, height: 1, rgba } });
    fake.reply('plugin:dialog|save', { result: null });
    await io.exportBrushPng('', rgba, 2, 1);
    expect(calls('plugin:dialog|save')[0].defaultPath).toBe('brush.png');
  });

  it('tells an unreadable brush picture apart from a closed dialog', async () => {
    const { fake, io, errors } = exportIOOverFake();
    fake.reply('plugin:dialog|open', { result: '/brushes/broken.png' });
    fake.reply('plugin:fs|read_file', { result: bytesOf('not a png') });
    const outcome = await io.openBrushPng();
    expect(outcome.status).toBe('failed');
    expect(errors.mock.calls[0][0]).toBe('Failed to read brush PNG:');
  });
});
