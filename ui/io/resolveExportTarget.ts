import { documentFolder } from './documentPath';

export type ExportTarget = { ok: true; path: string } | { ok: false; error: string };

/**
 * Where an export an agent asks for lands: a plain relative path under the document's folder.
 * Anything that could leave that folder is refused with the reason.
 */
export function resolveExportTarget(docPath: string, target: unknown): ExportTarget {
  const fail = (error: string): ExportTarget => ({ ok: false, error });
  if (typeof target !== 'string' || target === '') return fail('target path must be a non-empty string');
  if (target.includes('\0')) return fail('target path contains a NUL byte');
  if (target.includes('\\')) return fail("target path must use '/' separators (no backslashes)");
  const folder = documentFolder(docPath);
  if (target.startsWith('/') || /^[A-Za-z]:/.test(target)) {
    return fail(
      `absolute paths are not allowed — exports land next to the document (${folder}); pass a path relative to it`,
    );
  }
  if (target.split('/').some((segment) => segment === '' || segment === '.' || segment === '..')) {
    return fail("target path must be plain relative segments (no '', '.', or '..')");
  }
  return { ok: true, path: `${folder}/${target}` };
}
