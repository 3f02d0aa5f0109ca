import { useMemo } from 'react';
import { shell, type ShellPort } from '../shell';
import { createBrowserFileService } from './browserFileService';
import { createFileIO, type FileIOApi, type FileIOInputs } from './fileIO';
import type { FileService } from './fileService';
import { createHostFileService } from './hostFileService';

/** The application's dialogs and file access, or a plain browser's downloads and file inputs. */
export function fileServiceFor(port: ShellPort): FileService {
  return port.kind === 'browser' ? createBrowserFileService() : createHostFileService(port);
}

/** The window's file actions, made anew only when the inputs object changes. */
export function useFileIO(inputs: FileIOInputs): FileIOApi {
  return useMemo(() => createFileIO(fileServiceFor(shell()), inputs), [inputs]);
}
