import { describe, expect, it } from 'vitest';
import { decodePng } from '../io/decodePng';
import { createFakeShell, type ScriptedReply } from '../shell/fakeShell';
import { admitAttachmentFiles } from './attachmentIntake';
import { clipboardAttachment } from './clipboardAttachment';

const fileBytes = new Uint8Array([137, 80, 78, 71, 1, 2, 3]);
const redPixel = { width: 1, height: 1, rgba: new Uint8Array([255, 0, 0, 255]) };

interface Clipboard {
  status: ScriptedReply;
  read?: ScriptedReply;
  picture?: { width: number; height: number; rgba: Uint8Array } | null;
}

function hostWith({ status, read = { result: fileBytes }, picture = null }: Clipboard) {
  const host = createFakeShell();
  host.reply('clipboard_file_status', status);
  host.reply('plugin:fs|read_file', read);
  host.reply('plugin:clipboard|read_image', { result: picture === null ? null : 7 });
  host.reply('plugin:image|size', { result: picture && { width: picture.width, height: picture.height } });
  host.reply('plugin:image|rgba', { result: picture?.rgba });
  host.reply('plugin:resources|close', { result: null });
  return host;
}

const copied = (path: string): ScriptedReply => ({ result: { kind: 'image', path } });

describe('a paste into the agent field', () => {
  it.each<[string, Clipboard, { name: string; type: string; from: 'file' | 'picture' } | null]>([
    ['a copied PNG file is attached as it is', { status: copied('/shots/hero.png') }, { name: 'hero.png', type: 'image/png', from: 'file' }],
    ['a copied JPEG file in capitals', { status: copied('/shots/HERO.JPG') }, { name: 'HERO.JPG', type: 'image/jpeg', from: 'file' }],
    ['a copied WebP file', { status: copied('/a/b.webp') }, { name: 'b.webp', type: 'image/webp', from: 'file' }],
    ['a copied GIF file', { status: copied('/a/walk.gif') }, { name: 'walk.gif', type: 'image/gif', from: 'file' }],
    ['a copied BMP file keeps a type the panel refuses', { status: copied('/a/old.bmp') }, { name: 'old.bmp', type: 'application/octet-stream', from: 'file' }],
    [
      'an unreadable copied file falls back to the clipboard picture',
      { status: copied('/gone.png'), read: { error: 'no such file' }, picture: redPixel },
      { name: 'clipboard.png', type: 'image/png', from: 'picture' },
    ],
    ['a copied file of another kind: the picture', { status: { result: { kind: 'nonImage' } }, picture: redPixel }, { name: 'clipboard.png', type: 'image/png', from: 'picture' }],
    ['a failed status counts as none', { status: { error: 'no display' }, picture: redPixel }, { name: 'clipboard.png', type: 'image/png', from: 'picture' }],
    ['no file and no picture: the text is pasted', { status: { result: { kind: 'none' } } }, null],
    [
      'a picture whose pixels do not match its size: the text is pasted',
      { status: { result: { kind: 'none' } }, picture: { width: 2, height: 2, rgba: new Uint8Array(4) } },
      null,
    ],
  ])('%s', async (_, clipboard, expected) => {
    const host = hostWith(clipboard);
    const file = await clipboardAttachment(host);
    if (expected === null) {
      expect(file).toBeNull();
    } else {
      expect(file).toMatchObject({ name: expected.name, type: expected.type });
      const bytes = new Uint8Array(await file!.arrayBuffer());
      if (expected.from === 'file') expect(bytes).toEqual(fileBytes);
      else expect(await decodePng(bytes)).toMatchObject({ ok: true, width: 1, height: 1, rgba: redPixel.rgba });
    }
    const opened = host.calls.some((call) => call.cmd === 'plugin:clipboard|read_image');
    const closed = host.calls.filter((call) => call.cmd === 'plugin:resources|close').length;
    expect(closed).toBe(opened && clipboard.picture ? 1 : 0);
  });

  it('a copied file of an unsupported type ends in the unsupported note', async () => {
    const file = await clipboardAttachment(hostWith({ status: copied('/a/old.bmp') }));
    expect(admitAttachmentFiles([file!], 0)).toEqual({ accepted: [], note: 'agent.attachUnsupported' });
  });
});
